#pragma once
// The emblems that the trophies' medals and the shop's items share.
namespace imagegen {

// The emblems of the trophies and shop items, drawn in a unit square: u and v run from -1 to 1
// across the picture, v downwards.
enum class Emblem { Flag, Grid, Bulb, NoBulb, Check, Clock, Heart, Star1, Star2, Star3, Coin1, Coin2, Coin3, Crown, Shield, HeartPlus };

// Whether (u, v) lies on emblem `e`.
bool inEmblem(Emblem e, double u, double v);

}  // namespace imagegen
