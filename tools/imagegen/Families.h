#pragma once
// The picture families, each drawing its pictures with the toolkit (Draw.h) and writing them
// through `out`: main calls every one of them.
#include "Output.h"

namespace imagegen {

void writeTestPictures(Output& out);      // TestPictures.cpp
void writeParticlePictures(Output& out);  // ParticlePictures.cpp
void writeGuiPictures(Output& out);       // GuiPictures.cpp
void writeGuiHelpPictures(Output& out);   // GuiHelpPictures.cpp
void writeFieldPictures(Output& out);     // FieldPictures.cpp
void writeTrophyPictures(Output& out);    // TrophyPictures.cpp
void writeShopPictures(Output& out);      // ShopPictures.cpp
void writeLoadingPictures(Output& out);   // LoadingPictures.cpp
void writePackPictures(Output& out);      // PackPictures.cpp

}  // namespace imagegen
