/*
 * Packs drawings into shared texture pages, with an entry for each sprite that tells where it
 * lies, and draws labelled sheets for people to look at. Both go through Shelve, which places
 * boxes without knowing what is in them. A Box carries the index of its drawing, so results find
 * their way back after sorting. MakeAtlas answers the sprite entries first, in the order of the
 * drawings, and the PNG images after them.
 */
#include "tools/pack/art/atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <cairo.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace pack {
namespace {

// The margins count too, so a drawing of more than 2044 pixels either way gets a texture to
// itself.
constexpr int kPageSide = 2048;
// Filtering reads a little past a sprite's rectangle, and must find the sprite's own edge there.
constexpr int kMargin = 2;

struct Box {
    size_t drawing = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

struct Page {
    std::vector<Box> boxes;
    int width = 0;
    int height = 0;
};

// Fills rows from the left, and pages from the top, in the order given.
std::vector<Page> Shelve(const std::vector<Box>& boxes, int maxWidth, int maxHeight) {
    std::vector<Page> pages;
    int x = 0;
    int y = 0;
    for (Box box : boxes) {
        // A new row starts below the tallest box so far. With a limit of 2048, boxes of 1000x500
        // and 1000x400 share a row; a third, 100 wide, would end at 2100 and goes to x 0, y 500.
        // This must come before the page check, which needs the new y.
        if (!pages.empty() && x + box.width > maxWidth) x = 0, y = pages.back().height;
        // Also opens the first page. A box larger than the limits is still placed, and its page
        // grows to hold it.
        if (pages.empty() || y + box.height > maxHeight) x = y = 0, pages.emplace_back();
        box.x = std::exchange(x, x + box.width);
        box.y = y;
        Page& page = pages.back();
        page.boxes.push_back(box);
        page.width = std::max(page.width, x);
        page.height = std::max(page.height, y + box.height);
    }
    return pages;
}

Picture Rasterise(const Drawing& drawing) {
    Canvas canvas(drawing.width, drawing.height);
    canvas.Draw(drawing, 0, 0, 1);
    return canvas.ToPicture();
}

void PasteWithMargin(const Picture& sprite, const Box& box, Picture& page) {
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            page.At(box.x + x, box.y + y) =
                sprite.At(std::clamp(x - kMargin, 0, sprite.width - 1), std::clamp(y - kMargin, 0, sprite.height - 1));
        }
    }
}

tf::ArchiveEntry SpriteEntry(const Drawing& drawing, const std::string& page, int x, int y) {
    const Json sprite = {{"texture", "@" + page},
                         {"rect", {x, y, drawing.width, drawing.height}},
                         {"pivot", drawing.pivot},
                         {"border", drawing.border},
                         {"pixelsPerUnit", drawing.pixelsPerUnit}};
    return {drawing.name + ".sprite", sprite.dump()};
}

void DrawChequers(cairo_t* context, const Page& page) {
    constexpr int kSquare = 16;
    cairo_set_source_rgb(context, 0.30, 0.33, 0.42);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.34, 0.37, 0.46);
    for (int y = 0; y < page.height; y += kSquare) {
        // Every other row starts one square further right, at 16 instead of 0.
        for (int x = y % (2 * kSquare); x < page.width; x += 2 * kSquare)
            cairo_rectangle(context, x, y, kSquare, kSquare);
    }
    cairo_fill(context);
}

}  // namespace

std::vector<tf::ArchiveEntry> MakeAtlas(const std::string& name, std::span<const Drawing> drawings) {
    // One slot for each drawing comes first, so sprites can be filled in by index while images are
    // appended.
    std::vector<tf::ArchiveEntry> entries(drawings.size());
    std::vector<Box> boxes;
    for (size_t i = 0; i < drawings.size(); ++i) {
        const Drawing& drawing = drawings[i];
        const Box box{i, drawing.width + 2 * kMargin, drawing.height + 2 * kMargin};
        if (drawing.alone || std::max(box.width, box.height) > kPageSide) {
            // The image holds nothing else, so it needs no margin and the rectangle starts at 0,
            // 0.
            entries[i] = SpriteEntry(drawing, drawing.name, 0, 0);
            entries.push_back({drawing.name + ".png", Rasterise(drawing).ToPng()});
        } else {
            boxes.push_back(box);
        }
    }

    // With the tallest first, the first box of a row sets its height and little space is lost
    // below the others. Equal heights keep their given order.
    std::ranges::stable_sort(boxes, std::greater(), &Box::height);
    int pageNumber = 0;
    for (const Page& page : Shelve(boxes, kPageSide, kPageSide)) {
        const std::string pageName = fmt::format("{}_page{}", name, pageNumber++);
        Picture picture(page.width, page.height);
        for (const Box& box : page.boxes) {
            PasteWithMargin(Rasterise(drawings[box.drawing]), box, picture);
            // The rectangle leaves out the margin, which is there only for filtering.
            entries[box.drawing] = SpriteEntry(drawings[box.drawing], pageName, box.x + kMargin, box.y + kMargin);
        }
        entries.push_back({pageName + ".png", picture.ToPng()});
    }
    return entries;
}

std::string MakeSheet(std::span<const Drawing> drawings, double zoom) {
    constexpr int kSheetWidth = 1500;
    constexpr int kGap = 6;
    constexpr int kLabelHeight = 12;
    constexpr int kLetterWidth = 7;

    std::vector<Box> boxes;
    for (const Drawing& drawing : drawings) {
        // Leaves room for the label: a name of 10 letters takes 70 pixels, even under a drawing 16
        // wide.
        const int width = std::max<int>(std::ceil(drawing.width * zoom), drawing.name.size() * kLetterWidth);
        const int height = static_cast<int>(std::ceil(drawing.height * zoom)) + kLabelHeight;
        boxes.push_back({boxes.size(), width + 2 * kGap, height + 2 * kGap});
    }
    // Without a limit on height everything lands on one page. With no drawings there is no page,
    // and at(0) throws.
    const Page page = Shelve(boxes, kSheetWidth, std::numeric_limits<int>::max()).at(0);

    Canvas canvas(page.width, page.height);
    cairo_t* context = canvas.Context();
    DrawChequers(context, page);
    cairo_select_font_face(context, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, kLabelHeight - 1);
    for (const Box& box : page.boxes) {
        canvas.Draw(drawings[box.drawing], box.x + kGap, box.y + kGap, zoom);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_move_to(context, box.x + kGap, box.y + box.height - kGap);
        cairo_show_text(context, drawings[box.drawing].name.c_str());
        // Showing text leaves a current point behind, which would otherwise be part of the next
        // drawing's path.
        cairo_new_path(context);
    }
    return canvas.ToPicture().ToPng();
}

}  // namespace pack
