// Motif 5 of make-motifs, with the bitmap font it is drawn in.
#include "tools/motif_drawing.h"

#include <array>
#include <string_view>

namespace makemotifs {

// ---------------------------------------------------------------------------
// Motif 5: rows of small characters on black, like code on a terminal.
//
// The characters come from a 3 x 5 bitmap font drawn here, so the picture
// does not depend on the fonts installed. Each character takes a cell of
// 4 x 7 pixels: the glyph, one column of space and two rows of line gap.

namespace {

// Draws lines of text into a picture from glyph patterns held in the code, with no font engine
// involved. drawCode() walks its fixed lines character by character, asks glyphFor() for the
// matching entry of kFont, and sets one pixel for each '#' in that entry's rows. A character with
// no entry leaves its cell black but still takes up its column, which is how the indentation
// survives. The font has capitals only, so a lower-case letter added to the text would vanish
// without an error.
struct Glyph {
    char c;
    // Top row first; each string must hold at least three characters, because drawCode() reads
    // indexes 0 to 2 without checking the length.
    std::array<const char*, 5> rows;
};

// clang-format off
constexpr Glyph kFont[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "###", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
    {'[', {"##.", "#..", "#..", "#..", "##."}}, {']', {".##", "..#", "..#", "..#", ".##"}},
    {'{', {".##", ".#.", "#..", ".#.", ".##"}}, {'}', {"##.", ".#.", "..#", ".#.", "##."}},
    {'<', {"..#", ".#.", "#..", ".#.", "..#"}}, {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
    {'=', {"...", "###", "...", "###", "..."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'*', {"...", "#.#", ".#.", "#.#", "..."}},
    {';', {"...", ".#.", "...", ".#.", "#.."}}, {':', {"...", ".#.", "...", ".#.", "..."}},
    {',', {"...", "...", "...", ".#.", "#.."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}}, {'_', {"...", "...", "...", "...", "###"}},
};
// clang-format on

const Glyph* glyphFor(char c)
{
    // A linear search is enough for a table this small. The pointer returned refers to the static
    // table, so it stays valid and the caller must not free it.
    for (const Glyph& glyph : kFont) {
        if (glyph.c == c)
            return &glyph;
    }
    return nullptr;
}

} // namespace

QImage drawCode()
{
    constexpr int kCellWidth = 4;
    // With the top margin of 1, the last of the 14 rows starts at 1 + 13 * 7 = 92 and its glyphs
    // end at pixel 96. A 15th row would start at 99 and keep only its top line of pixels.
    constexpr int kCellHeight = 7;
    constexpr int kLeft = 2;
    constexpr int kTop = 1;
    // 24 columns and 14 rows fill the picture.
    constexpr std::string_view kLines[] = {
        "0040 3F 00 A1 7C 9E 2B",
        "INT F(INT A[8]) {",
        "  FOR (I=0; I<8; I++) {",
        "    X[I] = A[I]*3+1;",
        "    IF (X[I]>42) {",
        "      Y = {0X1F, 0X2A};",
        "    }",
        "  }",
        "  RETURN X[7]-(Y[0]);",
        "}",
        "0058 [01] (FF) {B2} 7E",
        "CALL <MAIN> 0X00400",
        "MOV R1, [R0+16]",
        "JNZ 4E2C ; LOOP",
    };
    // Digits and brackets in green, letters and the rest in grey.
    const QRgb green = qRgb(40, 220, 60);
    const QRgb grey = qRgb(170, 170, 170);

    // The picture starts out black, so only the inked pixels have to be set.
    QImage image = blankPicture();
    for (int row = 0; row < int(std::size(kLines)); ++row) {
        const std::string_view line = kLines[row];
        for (int column = 0; column < int(line.size()); ++column) {
            const char c = line[size_t(column)];
            const Glyph* glyph = glyphFor(c);
            if (!glyph)
                continue; // a space
            // The choice is made per character, not per word: in "3F" the 3 is green and the F
            // grey, and the '<' of "I<8" counts as a bracket.
            const bool digitOrBracket = std::string_view("0123456789()[]{}<>").find(c) != std::string_view::npos;
            const QRgb ink = digitOrBracket ? green : grey;
            // For example, the X in the fourth line is at column 4, row 3, so its glyph starts at
            // x = 2 + 4 * 4 = 18, y = 1 + 3 * 7 = 22.
            const int x0 = kLeft + column * kCellWidth;
            const int y0 = kTop + row * kCellHeight;
            for (int gy = 0; gy < 5; ++gy) {
                for (int gx = 0; gx < 3; ++gx) {
                    // The bounds tests clip a glyph at the right and bottom edges, so longer text
                    // is cut off there instead of calling setPixel() with coordinates outside the
                    // image.
                    if (glyph->rows[size_t(gy)][gx] == '#' && x0 + gx < kSide && y0 + gy < kSide)
                        image.setPixel(x0 + gx, y0 + gy, ink);
                }
            }
        }
    }
    return image;
}

} // namespace makemotifs
