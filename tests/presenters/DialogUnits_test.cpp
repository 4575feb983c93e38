/*
 * Tests the conversion of rectangles from dialog units to pixels through the font's base units. It
 * also checks that the main window template, at 7 by 13 base units, fits a 1366 by 768 screen and
 * holds all of its controls.
 */
#include "presenters/DialogUnits.h"
#include "presenters/MainDialogLayout.h"

#include <gtest/gtest.h>

namespace ovl::ui {
namespace {

TEST(DialogUnitsTest, ConvertsThroughTheFontsBaseUnits) {
    struct Case {
        Rect dialogUnits;
        DialogBaseUnits base;
        Rect pixels;
    };
    // x and width scale by base x over 4, y and height by base y over 8. Each edge is rounded on
    // its own, half upwards, and the size is the difference of the rounded edges. 57*7/4=99.75
    // gives 100; the right edge 272*7/4=476 gives width 376. 20*13/8=32.5 gives 33; the bottom
    // 126*13/8=204.75 gives 205, so the height is 172.
    const Case cases[] = {
        {{0, 0, 4, 8}, {7, 13}, {0, 0, 7, 13}},
        {{763, 427, 0, 0}, {7, 13}, {1335, 694, 0, 0}},
        {{0, 0, 763, 427}, {7, 13}, {0, 0, 1335, 694}},
        // Edges are rounded, so neighbours that touch in dialog units touch in pixels.
        {{57, 20, 215, 106}, {7, 13}, {100, 33, 376, 172}},
        {{272, 20, 8, 14}, {7, 13}, {476, 33, 14, 22}},
        {{1, 1, 1, 1}, {6, 12}, {2, 2, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogToPixels(c.dialogUnits, c.base), c.pixels)
            << c.dialogUnits.x << "," << c.dialogUnits.y;
}

TEST(DialogUnitsTest, MainWindowFitsALaptopScreenWithAnEightPointFont) {
    // DejaVu Sans 8 pt: 7 x 13 pixels.
    const DialogTemplate& main = MainDialogTemplate();
    // 763*7/4=1335.25 and 427*13/8=693.875 round to 1335 by 694 pixels.
    const Rect window = DialogToPixels({0, 0, main.width, main.height}, {7, 13});
    EXPECT_LE(window.width, 1366);
    EXPECT_LE(window.height + 40, 768); // with a title bar
    // Every control must end inside the template. Editable and list combos are allowed 100 more
    // units below the bottom edge.
    for (const TemplateControl& control : main.controls) {
        EXPECT_LE(control.rect.x + control.rect.width, main.width) << control.id;
        EXPECT_LE(control.rect.y + control.rect.height,
                  control.kind == ControlKind::EditableCombo ||
                          control.kind == ControlKind::ListCombo
                      ? main.height + 100
                      : main.height)
            << control.id;
    }
}

} // namespace
} // namespace ovl::ui
