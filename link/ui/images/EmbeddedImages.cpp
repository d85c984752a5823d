/*
 * Decodes the image bytes compiled into the program into wx bitmaps and an icon, reading them
 * through memory streams.
 */
#include "EmbeddedImages.h"

#include <wx/image.h>
#include <wx/mstream.h>

wxBitmap LogoBitmap()
{
    wxMemoryInputStream stream(kLogoJpeg, kLogoJpegSize);
    wxImage image(stream, wxBITMAP_TYPE_ANY);
    // Data that cannot be decoded gives an invalid bitmap rather than an error.
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon FrameIcon()
{
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap::NewFromPNGData(kFrameIconPng, kFrameIconPngSize));
    return icon;
}
