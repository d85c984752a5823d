#include "WindowFit.h"

#include <chrono>

#include <gtk/gtk.h>

#include <wx/timer.h>

#include "GuiTest.h"

namespace guitest {

namespace {

// Where GTK placed w, in the coordinates of its top-level window.
bool PlacedIn(GtkWidget* toplevel, wxWindow* w, wxRect& rect)
{
    GtkWidget* widget = w->GetHandle();
    if (!widget || !gtk_widget_get_visible(widget))
        return false;
    int x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y))
        return false;
    rect = wxRect(x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
    return true;
}

void Collect(GtkWidget* toplevel, const wxRect& area, wxWindow* w, std::vector<std::string>& out)
{
    for (wxWindow* child : w->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        wxRect r;
        if (!PlacedIn(toplevel, child, r))
            continue;
        if (!area.Contains(r)) {
            out.push_back(std::string(child->GetName().utf8_str()) + " (" +
                          std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) + ") at " +
                          std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                          std::to_string(r.height));
            continue;
        }
        Collect(toplevel, area, child, out);
    }
}

GtkTextView* TextViewOf(wxTextCtrl* box)
{
    GtkWidget* widget = box->GetHandle();
    if (GTK_IS_TEXT_VIEW(widget))
        return GTK_TEXT_VIEW(widget);
    if (GTK_IS_BIN(widget)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (GTK_IS_TEXT_VIEW(child))
            return GTK_TEXT_VIEW(child);
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> ControlsOutside(wxWindow* win)
{
    Pump();
    std::vector<std::string> out;
    GtkWidget* toplevel = win->GetHandle();
    if (!toplevel)
        return {"no window drawn"};
    const wxRect area(0, 0, gtk_widget_get_allocated_width(toplevel), gtk_widget_get_allocated_height(toplevel));
    Collect(toplevel, area, win, out);
    return out;
}

std::string TextCutIn(wxTextCtrl* box)
{
    Pump();
    GtkWidget* widget = box->GetHandle();
    if (GtkTextView* view = TextViewOf(box)) {
        GtkAdjustment* v = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
        if (gtk_adjustment_get_upper(v) > gtk_adjustment_get_page_size(v) + 0.5)
            return "needs " + std::to_string(int(gtk_adjustment_get_upper(v))) + " px of height, shows " +
                   std::to_string(int(gtk_adjustment_get_page_size(v)));
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
        // A line of one character: the height of a line that is not wrapped.
        GtkTextIter iter;
        int y = 0, single = 0;
        for (int line = 0; line < gtk_text_buffer_get_line_count(buffer); ++line) {
            gtk_text_buffer_get_iter_at_line(buffer, &iter, line);
            int height = 0;
            gtk_text_view_get_line_yrange(view, &iter, &y, &height);
            if (single == 0 || height < single)
                single = height;
        }
        for (int line = 0; line < gtk_text_buffer_get_line_count(buffer); ++line) {
            gtk_text_buffer_get_iter_at_line(buffer, &iter, line);
            int height = 0;
            gtk_text_view_get_line_yrange(view, &iter, &y, &height);
            if (height >= 2 * single)
                return "line " + std::to_string(line + 1) + " is wrapped";
        }
        return {};
    }
    if (!GTK_IS_ENTRY(widget))
        return "not a text box GTK draws";
    GdkRectangle area;
    gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(widget)), &width, &height);
    if (width > area.width)
        return "the text needs " + std::to_string(width) + " px, the box shows " + std::to_string(area.width);
    return {};
}

ShownMessageBox MeasureMessageBox(const std::function<void()>& open, const wxString& screenshot)
{
    ShownMessageBox seen;
    constexpr int kStableTicks = 10;
    int lastWidth = 0, stable = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const bool late = std::chrono::steady_clock::now() > end;
        GList* windows = gtk_window_list_toplevels();
        for (GList* l = windows; l; l = l->next) {
            GtkWidget* w = GTK_WIDGET(l->data);
            if (!GTK_IS_MESSAGE_DIALOG(w) || !gtk_widget_get_mapped(w))
                continue;
            if (!late && !seen.seen) {
                // Measured once its width has held for a while: GTK may lay
                // it out more than once after mapping it.
                const int width = gtk_widget_get_allocated_width(w);
                stable = width == lastWidth ? stable + 1 : 0;
                lastWidth = width;
                if (width <= 1 || stable < kStableTicks)
                    continue;
                seen.seen = true;
                const gchar* title = gtk_window_get_title(GTK_WINDOW(w));
                seen.title = title ? title : "";
                seen.width = gtk_widget_get_allocated_width(w);
                PangoLayout* layout = gtk_widget_create_pango_layout(w, seen.title.c_str());
                PangoAttrList* attrs = pango_attr_list_new();
                pango_attr_list_insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                pango_layout_set_attributes(layout, attrs);
                pango_attr_list_unref(attrs);
                int height = 0;
                pango_layout_get_pixel_size(layout, &seen.titleWidth, &height);
                g_object_unref(layout);
                if (!screenshot.empty())
                    ScreenshotOfScreen(screenshot);
            }
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_OK);
        }
        g_list_free(windows);
    });
    timer.Start(20);
    open();
    timer.Stop();
    return seen;
}

}  // namespace guitest
