// Pictures compiled into both programs: the logo (the configuration tool's
// General page, the updater's logo panel) and the window icon "frame_icon".
#pragma once

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/icon.h>

extern const unsigned char kLogoJpeg[];
extern const std::size_t kLogoJpegSize;
extern const unsigned char kFrameIconPng[];
extern const std::size_t kFrameIconPngSize;

// The logo decoded from its JPEG data (format detected from the data) at the
// screen's depth; needs the image handlers (wxInitAllImageHandlers).
wxBitmap LogoBitmap();

// The window icon "frame_icon" at its own (default) size.
wxIcon FrameIcon();
