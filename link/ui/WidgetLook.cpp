#include "WidgetLook.h"

#include <algorithm>
#include <string>

#include <gtk/gtk.h>

void MakeGaugeFillItsHeight(wxGauge* gauge)
{
    const wxSize min = gauge->GetMinSize();
    gauge->SetMinSize(wxSize(min.x, std::max(min.y, kGaugeHeight)));
    GtkWidget* widget = gauge->GetHandle();
    if (!widget)
        return;
    // Trough and bar as high as the widget, less the trough's border.
    const std::string css = "progressbar trough, progressbar progress { min-height: " +
                            std::to_string(kGaugeHeight - 4) + "px; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

bool StatusTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (!wxTextCtrl::SetBackgroundColour(colour))
        return false;
    // The text written so far carries its own background: give it the new one.
    const long end = GetLastPosition();
    if (IsMultiLine() && end > 0) {
        wxTextAttr attr;
        attr.SetBackgroundColour(colour);
        SetStyle(0, end, attr);
    }
    return true;
}
