#pragma once
// What receives the on-field controls' notifications: the puzzle screen. Ids are GEControl's.
class gcControl_Delegate {
public:
    virtual ~gcControl_Delegate() = default;
    virtual void onControl(int id) = 0;
};
