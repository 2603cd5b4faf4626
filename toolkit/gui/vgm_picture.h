// Pictures and images: an image is pixels read from or written to a file;
// a picture holds an image for drawing (the logo of printed pages, a
// preview). Files are written in the one format the reader knows back.
#pragma once

#include "toolkit/gui/vgm_types.h"

struct VgmImage;
struct VgmPicture;
struct VgmIcon;

VgmPicture* Vgm_NewPicture();
void Vgm_FreePicture(VgmPicture* picture);  // accepts null
// The picture keeps a copy of the image (null: no image).
void Vgm_PictureSetImage(VgmPicture* picture, const VgmImage* image);
// A copy of the picture's image, null when it has none; the caller frees it.
VgmImage* Vgm_PictureImage(const VgmPicture* picture);
// 1: the picture is scaled into the rectangle it is drawn in.
void Vgm_PictureSetMode(VgmPicture* picture, int mode);
int Vgm_PictureHasImage(const VgmPicture* picture);
// The picture of an icon, drawn at size x size pixels.
VgmPicture* Vgm_IconPicture(const VgmIcon* icon, int size);

// The image of a file: only a regular file of at most 32 MB holding a
// picture the toolkit can read; null otherwise.
VgmImage* Vgm_ReadImageFile(const char* path);
// Writes the image in its format, safely (a failed write leaves the old
// file). 1 when done.
int Vgm_WriteImageFile(const char* path, const VgmImage* image);
void Vgm_FreeImage(VgmImage* image);  // accepts null
void Vgm_ImageSize(const VgmImage* image, int* width, int* height);
// The format the toolkit writes pictures in ("PNG").
const char* Vgm_DefaultImageFormat(const VgmImage* image);
void Vgm_ImageSetFormat(VgmImage* image, const char* format);
// An image of width x height pixels of one colour (tests, placeholders).
VgmImage* Vgm_NewImage(int width, int height, VgmColor color);

// Draws the picture scaled into the rectangle (inside Vgm_BeginDraw).
void Vgm_DrawPicture(const VgmRect* rect, const VgmPicture* picture);
// An icon button shows the picture at the button's size.
void Tkit_IconButtonSetPicture(VgmWidget* button, const VgmPicture* picture);
