/*
 * Measures how GTK laid out real wx windows, taking positions from GTK's allocations relative to
 * the top-level widget rather than from wx's own sizes. ControlsOutside walks the window tree and
 * reports each child whose allocation leaves the window's area, without descending into it.
 * ControlsOverBoxBorders measures the static box frame once with a probe box. It then gathers
 * every static box sizer with its inner rectangle and the windows laid out in it, and checks the
 * other windows against each group. TextCutIn compares the sizes a text view or entry needs and
 * shows, and MeasureMessageBox measures a real GTK message dialog from a timer while the dialog's
 * modal loop runs.
 */
#include "WindowFit.h"

#include <algorithm>
#include <chrono>
#include <set>

#include <gtk/gtk.h>

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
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
    // Translation fails when GTK cannot relate the two widgets; callers then skip that window.
    if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y))
        return false;
    rect = wxRect(x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
    return true;
}

void Collect(GtkWidget* toplevel, const wxRect& area, wxWindow* w, std::vector<std::string>& out)
{
    for (wxWindow* child : w->GetChildren()) {
        // Top-level children are separate windows with an area of their own, and hidden ones take
        // no space, so neither is checked.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        wxRect r;
        if (!PlacedIn(toplevel, child, r))
            continue;
        // A reported child is not descended into, so a stray panel yields one line rather than one
        // for each control inside it.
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

std::string Where(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A control as a fault line names it: class, label or value, place.
std::string Describe(wxWindow* w, const wxRect& r)
{
    std::string text(w->GetLabel().utf8_str());
    // A spin control is named by its number; a text entry's value is used only when it has no
    // label.
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
        text = std::to_string(spin->GetValue());
    else if (auto* box = dynamic_cast<wxTextEntry*>(w); box && text.empty())
        text = box->GetValue().utf8_str();
    std::string out(wxString(w->GetClassInfo()->GetClassName()).utf8_str());
    if (!text.empty())
        out += " \"" + text + "\"";
    return out + " at " + Where(r);
}

bool Mapped(wxWindow* w)
{
    GtkWidget* widget = w->GetHandle();
    return widget && gtk_widget_get_mapped(widget);
}

void CollectGroups(wxSizer* sizer, std::vector<wxStaticBoxSizer*>& out)
{
    // A static box sizer is recorded and also searched further, so groups nested in it or in plain
    // sizers are found.
    if (auto* group = dynamic_cast<wxStaticBoxSizer*>(sizer))
        out.push_back(group);
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->IsSizer())
            CollectGroups(item->GetSizer(), out);
}

// The static box sizers of w and of the windows below it.
void CollectGroups(wxWindow* w, std::vector<wxStaticBoxSizer*>& out)
{
    // Each window's own sizer is searched as well as its children's, because a panel inside win
    // carries its own sizer.
    if (wxSizer* sizer = w->GetSizer())
        CollectGroups(sizer, out);
    for (wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel())
            CollectGroups(child, out);
}

void CollectWindows(wxWindow* w, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : w->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        out.push_back(child);
        CollectWindows(child, out);
    }
}

// The windows laid out in sizer: its items, recursively, a nested group's
// box too.
void LaidOutIn(wxSizer* sizer, std::set<wxWindow*>& out)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow()) {
            out.insert(item->GetWindow());
        } else if (item->IsSizer()) {
            // A nested group's static box is a window that the outer sizer places, so it is added;
            // the recursion adds its contents.
            if (auto* nested = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer()))
                out.insert(nested->GetStaticBox());
            LaidOutIn(item->GetSizer(), out);
        }
    }
}

// w or a window that holds it is in set.
bool WithinAny(wxWindow* w, const std::set<wxWindow*>& set)
{
    // Unlike HoldsWindow, this starts at w itself, so a window counts as within a set that
    // contains it.
    for (; w; w = w->GetParent())
        if (set.count(w))
            return true;
    return false;
}

bool HoldsWindow(wxWindow* holder, wxWindow* w)
{
    for (w = w->GetParent(); w; w = w->GetParent())
        if (w == holder)
            return true;
    return false;
}

// The bottom of the box's label in the top-level window's coordinates, or
// fallback when it shows no label.
int LabelBottom(GtkWidget* toplevel, wxStaticBox* box, int fallback)
{
    GtkWidget* frame = box->GetHandle();
    // Only a GtkFrame has a label widget to measure; any other handle keeps the fallback.
    if (!GTK_IS_FRAME(frame))
        return fallback;
    GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(frame));
    if (!label || !gtk_widget_get_visible(label))
        return fallback;
    // A label with empty text takes no row, so the frame's top inset applies.
    if (GTK_IS_LABEL(label) && !*gtk_label_get_text(GTK_LABEL(label)))
        return fallback;
    int x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(label, toplevel, 0, 0, &x, &y))
        return fallback;
    // For a box at y 100 with a top inset of 2 and a label ending at 118, the inner area starts at
    // 118.
    return std::max(fallback, y + gtk_widget_get_allocated_height(label));
}

GtkTextView* TextViewOf(wxTextCtrl* box)
{
    GtkWidget* widget = box->GetHandle();
    if (GTK_IS_TEXT_VIEW(widget))
        return GTK_TEXT_VIEW(widget);
    // The text view is either the handle itself or the single child of a bin container around it.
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
    // Coordinates are relative to win's own widget, so its area starts at 0,0.
    const wxRect area(0, 0, gtk_widget_get_allocated_width(toplevel), gtk_widget_get_allocated_height(toplevel));
    Collect(toplevel, area, win, out);
    return out;
}

FrameInsets MeasureFrameInsets(wxWindow* parent)
{
    // An untitled box of its own, outside any sizer, drawn alone: the pixels
    // that differ from its middle are its frame.
    constexpr int kProbeSize = 64;
    // The probe has no label, so only frame lines differ from its middle pixel. It is destroyed
    // before returning, so it never stays in the window.
    auto* probe = new wxStaticBox(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(kProbeSize, kProbeSize));
    FrameInsets insets;
    Drawing d;
    Draw(probe, CAIRO_FORMAT_ARGB32, 2, d);
    if (d.surface) {
        const int w = d.w, h = d.h;
        const uint32_t inside = d.Pixel(w / 2, h / 2);
        // Each scan keeps the innermost differing pixel before the middle. Frame lines in columns
        // 0 and 1 of a box 64 wide give left 2, and lines in columns 62 and 63 give right 64 - 62
        // = 2.
        for (int x = 0; x < w / 2; ++x)
            if (d.Pixel(x, h / 2) != inside)
                insets.left = x + 1;
        for (int x = w - 1; x > w / 2; --x)
            if (d.Pixel(x, h / 2) != inside)
                insets.right = w - x;
        for (int y = 0; y < h / 2; ++y)
            if (d.Pixel(w / 2, y) != inside)
                insets.top = y + 1;
        for (int y = h - 1; y > h / 2; --y)
            if (d.Pixel(w / 2, y) != inside)
                insets.bottom = h - y;
    }
    probe->Destroy();
    Pump();
    return insets;
}

std::vector<std::string> ControlsOverBoxBorders(wxWindow* win)
{
    Pump();
    GtkWidget* toplevel = win->GetHandle();
    if (!toplevel)
        return {"no window drawn"};
    const FrameInsets frame = MeasureFrameInsets(win);

    struct ShownGroup {
        wxStaticBox* box;
        wxRect rect;   // the box's allocation
        wxRect inner;  // less its frame and its label row
        std::set<wxWindow*> laidOut;
    };
    std::vector<wxStaticBoxSizer*> sizers;
    CollectGroups(win, sizers);
    std::vector<ShownGroup> groups;
    for (wxStaticBoxSizer* sizer : sizers) {
        wxStaticBox* box = sizer->GetStaticBox();
        ShownGroup g{box, {}, {}, {}};
        // Boxes on hidden notebook pages are unmapped and skipped, along with their contents.
        if (!Mapped(box) || !PlacedIn(toplevel, box, g.rect))
            continue;
        const int top = LabelBottom(toplevel, box, g.rect.y + frame.top);
        // GetRight and GetBottom are inclusive: a box at x 10 and 100 wide with insets of 2 has an
        // inner area from x 12 to x 107.
        g.inner = wxRect(wxPoint(g.rect.x + frame.left, top),
                         wxPoint(g.rect.GetRight() - frame.right, g.rect.GetBottom() - frame.bottom));
        LaidOutIn(sizer, g.laidOut);
        groups.push_back(std::move(g));
    }

    std::vector<wxWindow*> windows;
    CollectWindows(win, windows);
    std::vector<std::string> out;
    for (const ShownGroup& g : groups) {
        const std::string group = "box \"" + std::string(g.box->GetLabel().utf8_str()) + "\" at " + Where(g.rect) +
                                  " (inside " + Where(g.inner) + ")";
        for (wxWindow* w : windows) {
            wxRect r;
            // The box itself and the windows that hold it, such as its panel or page, are never
            // faults against it; windows with an empty rectangle are skipped as well.
            if (w == g.box || !Mapped(w) || HoldsWindow(w, g.box) || !PlacedIn(toplevel, w, r) || r.IsEmpty())
                continue;
            if (g.laidOut.count(w)) {
                // Items of the group must fit inside the inner area, whether they sit directly in
                // the box's sizer or in nested sizers.
                if (!g.inner.Contains(r))
                    out.push_back(Describe(w, r) + " crosses the border of its " + group);
                continue;
            }
            // Children of a laid-out control lie where that control places them and are judged
            // only through it.
            if (WithinAny(w, g.laidOut))
                continue;  // inside a control of the group
            // An outer group whose sizer lays out g's box always overlaps g, so its box is not
            // reported.
            const bool enclosing = std::any_of(groups.begin(), groups.end(), [&](const ShownGroup& h) {
                return h.box == w && h.laidOut.count(g.box);
            });
            // Any other window is reported when it touches the box's whole rectangle, frame and
            // label row included.
            if (!enclosing && r.Intersects(g.rect))
                out.push_back(Describe(w, r) + " overlaps the " + group);
        }
    }
    return out;
}

std::string TextCutIn(wxTextCtrl* box)
{
    Pump();
    GtkWidget* widget = box->GetHandle();
    if (GtkTextView* view = TextViewOf(box)) {
        GtkAdjustment* v = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
        // A multi-line box is cut when its vertical range exceeds the page; the 0.5 tolerance
        // absorbs fractional sizes.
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
    // The width of the laid-out text is compared with the area GTK draws the text in.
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
    // The dialog must keep the same width for 10 ticks of 20 ms, about 200 ms, before it is
    // measured.
    constexpr int kStableTicks = 10;
    int lastWidth = 0, stable = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    wxTimer timer;
    // open() does not return until the box closes, so measuring happens in a handler that fires
    // inside the box's own modal loop.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const bool late = std::chrono::steady_clock::now() > end;
        GList* windows = gtk_window_list_toplevels();
        for (GList* l = windows; l; l = l->next) {
            GtkWidget* w = GTK_WIDGET(l->data);
            if (!GTK_IS_MESSAGE_DIALOG(w) || !gtk_widget_get_mapped(w))
                continue;
            // Until the box is measured and before the 10-second deadline, an unsettled dialog is
            // left open for the next tick. After that, every mapped message dialog is answered at
            // once, so open() can return.
            if (!late && !seen.seen) {
                // Measured once its width has held for a while: GTK may lay
                // it out more than once after mapping it.
                const int width = gtk_widget_get_allocated_width(w);
                stable = width == lastWidth ? stable + 1 : 0;
                lastWidth = width;
                // A width of 0 or 1 means GTK has not allocated the dialog yet.
                if (width <= 1 || stable < kStableTicks)
                    continue;
                seen.seen = true;
                const gchar* title = gtk_window_get_title(GTK_WINDOW(w));
                seen.title = title ? title : "";
                seen.width = gtk_widget_get_allocated_width(w);
                // Applying a bold weight to the whole text lays the title out as a bold title in
                // the dialog's font; the layout and attribute list are released right after.
                PangoLayout* layout = gtk_widget_create_pango_layout(w, seen.title.c_str());
                PangoAttrList* attrs = pango_attr_list_new();
                pango_attr_list_insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                pango_layout_set_attributes(layout, attrs);
                pango_attr_list_unref(attrs);
                int height = 0;
                pango_layout_get_pixel_size(layout, &seen.titleWidth, &height);
                g_object_unref(layout);
                // The screenshot is taken while the box is still mapped, before the response below
                // closes it.
                if (!screenshot.empty())
                    ScreenshotOfScreen(screenshot);
            }
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_OK);
        }
        g_list_free(windows);
    });
    // The timer is started before open(), because nothing after open() runs until a dialog is
    // closed.
    timer.Start(20);
    open();
    timer.Stop();
    return seen;
}

}  // namespace guitest
