#pragma once
// What the show and hide bots need of a widget: visibility and alpha, each applied to the
// widget's whole subtree. The GUI object base implements it; tests use a double.

class ZIGuiFadeTarget {
public:
    virtual ~ZIGuiFadeTarget() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setAlpha(float alpha) = 0;
};
