/*
 * Works around GTK's look for wx controls. A CSS provider thickens the gauge's trough and bar, the
 * status box re-colours text it already holds, and text boxes and top-level windows get minimum
 * sizes worked out from their content. An emission hook on every widget's show signal widens
 * message dialogs so their titles fit. KeepMinSizeFitted defers its sizing until the window is
 * shown, because the size of its decorations is known only then.
 */
#include "WidgetLook.h"

#include <algorithm>
#include <string>

#include <gtk/gtk.h>

#include <wx/sizer.h>

void MakeGaugeFillItsHeight(wxGauge* gauge)
{
    const wxSize min = gauge->GetMinSize();
    // Never lowers a larger minimum height set before.
    gauge->SetMinSize(wxSize(min.x, std::max(min.y, kGaugeHeight)));
    GtkWidget* widget = gauge->GetHandle();
    // Without a native widget only the minimum size applies.
    if (!widget)
        return;
    // Trough and bar as high as the widget, less the trough's border.
    const std::string css = "progressbar trough, progressbar progress { min-height: " +
                            std::to_string(kGaugeHeight - 4) + "px; }";
    // With kGaugeHeight 25, the rule asks for a min-height of 21px.
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context keeps its own reference to the provider, so dropping this one does not
    // free it.
    g_object_unref(provider);
}

bool StatusTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (!wxTextCtrl::SetBackgroundColour(colour))
        return false;
    // The text written so far carries its own background: give it the new one.
    const long end = GetLastPosition();
    // Single-line boxes and an empty box need no restyling.
    if (IsMultiLine() && end > 0) {
        wxTextAttr attr;
        attr.SetBackgroundColour(colour);
        SetStyle(0, end, attr);
    }
    return true;
}

namespace {

constexpr int kCursorRoom = 4;

}  // namespace

void WideEnoughFor(wxTextCtrl* box, std::span<const wchar_t* const> texts)
{
    int widest = 0;
    for (const wchar_t* text : texts)
        widest = std::max(widest, box->GetTextExtent(text).x);
    // A few pixels more for the cursor after the last character.
    const wxSize need = box->GetSizeFromTextSize(widest + kCursorRoom);
    const wxSize min = box->GetMinSize();
    // Only the width grows; the minimum height stays as it was.
    box->SetMinSize(wxSize(std::max(min.x, need.x), min.y));
}

void KeepMinSizeFitted(wxTopLevelWindow* win, wxSize floor)
{
    auto apply = [win, floor] {
        wxSizer* sizer = win->GetSizer();
        if (!sizer)
            return;
        // The sizer's minimum is a client size; ClientToWindowSize adds the menu bar and
        // decorations.
        const wxSize need = win->ClientToWindowSize(sizer->GetMinSize());
        const wxSize min(std::max(need.x, floor.x), std::max(need.y, floor.y));
        win->SetMinSize(min);
        const wxSize size = win->GetSize();
        // The window grows only on an axis that falls short, and a larger size is kept.
        if (size.x < min.x || size.y < min.y)
            win->SetSize(wxSize(std::max(size.x, min.x), std::max(size.y, min.y)));
    };
    // Before it is shown the size of the window's menu bar and decorations is
    // not known: only the floor holds.
    win->SetMinSize(floor);
    win->Bind(wxEVT_SHOW, [win, apply](wxShowEvent& event) {
        // Skipped so that other show handlers still run.
        event.Skip();
        if (event.IsShown())
            win->CallAfter(apply);
    });
}

namespace {

gboolean WidenMessageBoxForTitle(GSignalInvocationHint*, guint count, const GValue* params, gpointer)
{
    // An emission hook that returns FALSE is removed, so every exit here returns TRUE.
    if (count < 1)
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&params[0]));
    // The hook fires for every widget shown, and only message dialogs are changed.
    if (!GTK_IS_MESSAGE_DIALOG(object))
        return TRUE;
    GtkWidget* widget = GTK_WIDGET(object);
    const gchar* title = gtk_window_get_title(GTK_WINDOW(widget));
    if (!title || !*title)
        return TRUE;
    // The title is measured in bold. A title 300 px wide asks for a width of 420 with
    // kTitleBarRoom of 120.
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, title);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    int min = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &min, &natural);
    const int need = width + kTitleBarRoom;
    if (natural < need)
        gtk_widget_set_size_request(widget, need, -1);
    return TRUE;  // stay installed
}

}  // namespace

void KeepMessageBoxTitlesWhole()
{
    // The static initializer runs the lambda only once per process, so repeated calls add no
    // second hook.
    static const bool installed = [] {
        const guint show = g_signal_lookup("show", GTK_TYPE_WIDGET);
        g_signal_add_emission_hook(show, 0, WidenMessageBoxForTitle, nullptr, nullptr);
        return true;
    }();
    (void)installed;
}
