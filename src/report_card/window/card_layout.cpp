#include "report_card/window/card_layout.h"

#include "platform/forms/form.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"

#include <limits>
#include <optional>
#include <vector>

namespace ovane {

namespace {

constexpr int32_t kBlack = 0;

// The layout grid. Positions on it are 16-bit integers, as the card's design computes them
// (real numbers where a grid unit is multiplied by a fraction): a position out of that
// range, in a window of more than about 39,300 twips, is lost (std::nullopt), and only the
// placement that needed it is skipped.
using Pos16 = std::optional<int16_t>;

Pos16 pos16(long long value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

// `base` moved by `delta`: lost when either is, or when the sum leaves the range.
Pos16 plus(Pos16 base, std::optional<int> delta) {
    if (!base || !delta)
        return std::nullopt;
    return pos16(static_cast<long long>(*base) + *delta);
}

// `zero` less `perLevel` twips per level: the offset of a reference level on a scale.
std::optional<int> levelOffset(int zero, long long perLevel, int16_t level) {
    const Pos16 height = pos16(perLevel * level);
    if (!height)
        return std::nullopt;
    return zero - *height;
}

// Moves a control, keeping its size; a lost coordinate leaves it where it is.
void place(QWidget* control, std::optional<double> left, std::optional<double> top) {
    if (left && top)
        forms::setTwips(control, static_cast<float>(*left), static_cast<float>(*top),
                        forms::twipsWidth(control), forms::twipsHeight(control));
}

// The units of the grid: W, a fifteenth of the client width, and H, a sixtieth of its height,
// both rounded half to even; a unit out of range counts as 0.
struct Grid {
    int16_t w = 0;
    int16_t h = 0;

    Grid(float clientWidth, float clientHeight)
        : w(formats::toInt16(static_cast<double>(clientWidth) / 15.0).value_or(0)),
          h(formats::toInt16(static_cast<double>(clientHeight) / 60.0).value_or(0)) {}

    // A whole number of units is a 16-bit position.
    Pos16 columns(long long n) const { return pos16(n * w); }
    Pos16 rows(long long n) const { return pos16(n * h); }
    // The corner of subject block i: xi = (3 + i)·W, yi = 5·H·i.
    Pos16 x(int i) const { return columns(3 + i); }
    Pos16 y(int i) const {
        const Pos16 step = rows(5);
        return step ? pos16(static_cast<long long>(*step) * i) : std::nullopt;
    }
    // The corner of the general block: xg = 2.5·W, yg = 33·H (0 when out of range).
    double xg() const { return 2.5 * w; }
    int16_t yg() const { return rows(33).value_or(0); }
};

// The controls of one family of the subject blocks, by subject id 1 to 10.
using Family = std::array<QWidget*, 11>;

template <class Control, size_t N> Family family(const std::array<Control*, N>& controls) {
    Family out{};
    for (size_t i = 1; i <= 10; ++i)
        out[i] = controls[i];
    return out;
}

// Where the controls of a family stand in every subject block, from the block's corner.
struct BlockPlacement {
    Family controls;
    std::optional<int> dx;
    std::optional<int> dy;
};

void placeBlocks(const Grid& grid, const std::vector<BlockPlacement>& placements) {
    for (const auto& [controls, dx, dy] : placements)
        for (int i = 1; i <= 10; ++i)
            place(controls[i], plus(grid.x(i), dx), plus(grid.y(i), dy));
}

void placeSubjectBlocks(const CardControls& card, const Grid& grid) {
    placeBlocks(grid, {
                          {family(card.Gauge), 0, 0},
                          {family(card.lblMoy), 1000, 30},
                          {family(card.Mat), 0, -250},
                          {family(card.RichTextBox), -3040, 450},
                      });
}

// The header row, 100 twips from the top, from the middle to the right edge.
void placeHeader(const CardControls& card, const Grid& grid, float clientWidth) {
    const std::array<std::pair<QWidget*, std::optional<double>>, 5> header = {{
        {card.Combo1, 6.5 * grid.w},
        {card.Command1, 9.5 * grid.w},
        {card.TextPrenom, grid.columns(10)},
        {card.TextDateNaiss, 12.3 * grid.w},
        {card.TextClasse, clientWidth - 1000.0f},
    }};
    for (const auto& [control, left] : header)
        place(control, left, 100);
}

void placeGeneralBlock(const CardControls& card, const Grid& grid) {
    const Pos16 yg = grid.yg();
    place(card.Gauge11, grid.xg(), yg);
    place(card.lblMoyGrale, grid.xg(), plus(yg, -240));
    place(card.AprGrale, 9.6 * grid.w, grid.rows(6));
}

// The legend at the left of the general gauge, each age on the last line of its legend.
void placeLegend(const CardControls& card, const Grid& grid, const CardLayoutOptions& options) {
    struct LegendPlacement {
        QWidget* control;
        std::optional<double> left;
        int dy; // from yg
        std::optional<bool> hidden;
    };
    const Pos16 pupilLeft = plus(grid.columns(3), 500);
    const std::array<LegendPlacement, 8> legend = {{
        {card.LabelMax, 50, -200, options.hideMaximum},
        {card.AgeMax, 1150, 25, options.hideMaximum},
        {card.LabelNiv, pupilLeft, 500, std::nullopt},
        {card.LblEleve, pupilLeft, 700, std::nullopt},
        {card.LabelCapa, 50, 1000, options.hideAverage},
        {card.AgeMoy, 1150, 1225, options.hideAverage},
        {card.LabelMin, 50, 2200, options.hideMinimum},
        {card.AgeMin, 650, 2620, options.hideMinimum},
    }};
    for (const auto& [control, left, dy, hide] : legend) {
        place(control, left, plus(grid.yg(), dy));
        if (hide)
            control->setHidden(*hide);
    }
}

// The scale texts of levels 5, 10, 15 and 20 (Label3 to Label6 of each subject, Label1(5) to
// Label1(20) of the general scale); out of 10 they read half. Level 0 keeps " 0".
const std::array<std::pair<QString, QString>, 4> kScaleTexts = {{
    {QStringLiteral("5"), QStringLiteral("2.5")},
    {QStringLiteral("10"), QStringLiteral("5")},
    {QStringLiteral("15"), QStringLiteral("7.5")},
    {QStringLiteral("20"), QStringLiteral("10")},
}};

// Each subject's scale: 800 twips from level 0 (yi + 900) up to level 20 (yi + 100), a tick
// and a text every five levels, the ticks of 5 and 15 half as long.
void placeSubjectScales(const CardControls& card, const Grid& grid, bool outOf10) {
    struct Tick {
        const std::array<forms::Line*, 11>& lines;
        int dy;
        int length;
    };
    const std::array<Tick, 5> ticks = {{
        {card.Line0, 900, 100},
        {card.Line5, 700, 50},
        {card.Line10, 500, 100},
        {card.Line15, 300, 50},
        {card.Line20, 100, 100},
    }};
    for (int i = 1; i <= 10; ++i) {
        for (const Tick& tick : ticks)
            tick.lines[i]->setBorderColor(kBlack);
        for (const Tick& tick : ticks) {
            const Pos16 x1 = plus(grid.x(i), 260);
            const Pos16 y1 = plus(grid.y(i), tick.dy);
            const Pos16 x2 = plus(x1, tick.length);
            if (x1 && y1 && x2)
                tick.lines[i]->setCoords(*x1, *y1, *x2, *y1);
        }
    }

    const std::array<const std::array<forms::Label*, 11>*, 4> texts = {&card.Label3, &card.Label4,
                                                                       &card.Label5, &card.Label6};
    for (size_t k = 0; k < texts.size(); ++k)
        for (int i = 1; i <= 10; ++i)
            (*texts[k])[i]->setText(outOf10 ? kScaleTexts[k].second : kScaleTexts[k].first);
    placeBlocks(grid, {
                          {family(card.Label2), 400, 830},
                          {family(card.Label3), 400, 630},
                          {family(card.Label4), 400, 430},
                          {family(card.Label5), 400, 230},
                          {family(card.Label6), 400, 30},
                      });
}

// The general scale: 21 ticks 124 twips apart from level 0, 2570 twips below the gauge's top,
// a long tick with its text every five levels.
void placeGeneralScale(const CardControls& card, const Grid& grid, bool outOf10) {
    for (size_t k = 0; k < kScaleTexts.size(); ++k)
        card.Label1[5 * (k + 1)]->setText(outOf10 ? kScaleTexts[k].second : kScaleTexts[k].first);

    const Pos16 x0 = formats::toInt16(grid.xg() + 380.0);
    if (!x0)
        return;
    for (int j = 0; j <= 20; ++j) {
        const Pos16 y = plus(grid.yg(), 2570 - 124 * j);
        if (!y)
            continue;
        const bool longTick = j % 5 == 0;
        if (longTick) {
            // A long tick is placed with its text, or not at all.
            const Pos16 left = plus(x0, 177);
            const Pos16 top = plus(y, -60);
            if (!left || !top)
                continue;
            place(card.Label1[j], left, top);
        }
        if (const Pos16 x2 = plus(x0, longTick ? 170 : 85))
            card.Grad[j]->setCoords(*x0, *y, *x2, *y);
    }
}

// The maximum marker of the general gauge, which stands at level 20 whatever the levels.
void placeGeneralMaximum(const CardControls& card, const Grid& grid,
                         const CardLayoutOptions& options) {
    place(card.PicMax, grid.xg() + 10, plus(grid.yg(), 50));
    card.PicMax->setHidden(options.hideMaximum);
}

// The reference markers at their levels: 124 twips per level on the general scale, 40 on a
// subject's, twice that out of 10.
void placeLevelMarkers(const CardControls& card, const Grid& grid,
                       const CardLayoutOptions& options) {
    const long long general = options.outOf10 ? 248 : 124;
    place(card.PicMin, grid.xg() + 10,
          plus(grid.yg(), levelOffset(2570 - 30, general, options.minimumLevel)));
    card.PicMin->setHidden(options.hideMinimum);
    place(card.PicCapaMoy, grid.xg() + 10,
          plus(grid.yg(), levelOffset(2570 - 30, general, options.averageLevel)));
    card.PicCapaMoy->setHidden(options.hideAverage);

    const long long subject = options.outOf10 ? 80 : 40;
    placeBlocks(grid,
                {
                    {family(card.Picture1), 0, 80},
                    {family(card.Picture2), 0, levelOffset(880, subject, options.minimumLevel)},
                    {family(card.Picture3), 0, levelOffset(880, subject, options.averageLevel)},
                });
    for (int i = 1; i <= 10; ++i) {
        card.Picture1[i]->setHidden(options.hideMaximum);
        card.Picture2[i]->setHidden(options.hideMinimum);
        card.Picture3[i]->setHidden(options.hideAverage);
    }
}

} // namespace

void layOutCard(forms::Form& window, const CardControls& card, const CardLayoutOptions& options) {
    const Grid grid(window.ScaleWidth(), window.ScaleHeight());
    placeSubjectBlocks(card, grid);
    placeHeader(card, grid, window.ScaleWidth());
    placeGeneralBlock(card, grid);
    placeLegend(card, grid, options);
    placeSubjectScales(card, grid, options.outOf10);
    placeGeneralScale(card, grid, options.outOf10);
    placeGeneralMaximum(card, grid, options);
    placeLevelMarkers(card, grid, options);
}

} // namespace ovane
