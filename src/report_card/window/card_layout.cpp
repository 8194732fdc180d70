#include "report_card/window/card_layout.h"

#include "platform/forms/form.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"

#include <algorithm>
#include <initializer_list>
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

// A design extent from `start`, cut so that its pixels end where those of `limit` begin: two
// neighbours never share a pixel, whatever the rounding of each. A limit at or before the
// start (a window shrunk to nothing piles the controls up) keeps the design extent.
float cutTo(std::optional<double> start, std::optional<double> limit, float design,
            int (*toPixels)(float), float (*toTwips)(int)) {
    if (!start || !limit)
        return design;
    const int room = toPixels(static_cast<float>(*limit)) - toPixels(static_cast<float>(*start));
    return room > 0 && room < toPixels(design) ? toTwips(room) : design;
}

float cutWidth(std::optional<double> left, std::optional<double> limit, float design) {
    return cutTo(left, limit, design, forms::twipsToPixelsX, forms::pixelsToTwipsX);
}

float cutHeight(std::optional<double> top, std::optional<double> limit, float design) {
    return cutTo(top, limit, design, forms::twipsToPixelsY, forms::pixelsToTwipsY);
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

// The scale texts of levels 5, 10, 15 and 20 (Label3 to Label6 of each subject, Label1(5) to
// Label1(20) of the general scale); out of 10 they read half. Level 0 keeps " 0".
const std::array<std::pair<QString, QString>, 4> kScaleTexts = {{
    {QStringLiteral("5"), QStringLiteral("2.5")},
    {QStringLiteral("10"), QStringLiteral("5")},
    {QStringLiteral("15"), QStringLiteral("7.5")},
    {QStringLiteral("20"), QStringLiteral("10")},
}};

// One run of the layout over a card: each placement also tells the pass the control has its
// place, so that a control of the card left out of these tables is a layout fault.
class CardLayout {
public:
    CardLayout(forms::Form& card, const CardControls& controls)
        : ui_(controls), grid_(card.ScaleWidth(), card.ScaleHeight()),
          clientWidth_(card.ScaleWidth()), pass_(card) {}

    void run(const CardLayoutOptions& options) {
        placeSubjectBlocks();
        placeHeader();
        placeHeadings();
        placeAppreciations();
        placeGeneralBlock();
        placeLegend(options);
        placeSubjectScales(options.outOf10);
        placeGeneralScale(options.outOf10);
        placeGeneralMaximum(options);
        placeLevelMarkers(options);
        declareOverlaps();
    }

private:
    // Moves a control, keeping its size; a lost coordinate leaves it where it is.
    void place(QWidget* control, std::optional<double> left, std::optional<double> top) {
        pass_.place(control);
        if (control && left && top)
            forms::setTwips(control, static_cast<float>(*left), static_cast<float>(*top),
                            forms::twipsWidth(control), forms::twipsHeight(control));
    }

    // Moves and sizes a control; a lost coordinate leaves it as it is.
    void place(QWidget* control, std::optional<double> left, std::optional<double> top, float width,
               float height) {
        pass_.place(control);
        if (control && left && top)
            forms::setTwips(control, static_cast<float>(*left), static_cast<float>(*top), width,
                            height);
    }

    void placeBlocks(const std::vector<BlockPlacement>& placements) {
        for (const auto& [controls, dx, dy] : placements)
            for (int i = 1; i <= 10; ++i)
                place(controls[i], plus(grid_.x(i), dx), plus(grid_.y(i), dy));
    }

    void placeSubjectBlocks() {
        placeBlocks({
            {family(ui_.Gauge), 0, 0},
            {family(ui_.lblMoy), 1000, 30},
        });
    }

    // The header row, 100 twips from the top, from the middle to the right edge. A box the
    // grid brings closer to the next one than its design width ends where the next begins.
    void placeHeader() {
        struct HeaderBox {
            QWidget* control;
            std::optional<double> left;
            float width; // the design's
        };
        const std::array<HeaderBox, 5> header = {{
            {ui_.Combo1, 6.5 * grid_.w, kPupilListWidth},
            {ui_.Command1, 9.5 * grid_.w, kOkWidth},
            {ui_.TextPrenom, grid_.columns(10), kFirstNameWidth},
            {ui_.TextDateNaiss, 12.3 * grid_.w, kBirthDateWidth},
            {ui_.TextClasse, clientWidth_ - 1000.0, kClassWidth},
        }};
        for (size_t k = 0; k < header.size(); ++k) {
            const auto& [control, left, width] = header[k];
            const std::optional<double> next =
                k + 1 < header.size() ? header[k + 1].left : std::optional<double>(clientWidth_);
            place(control, left, 100, cutWidth(left, next, width), forms::twipsHeight(control));
        }
    }

    // The subject headings above their gauges. A heading's box ends at the window's right
    // edge, and before a header box that stands beside it.
    void placeHeadings() {
        for (int i = 1; i <= 10; ++i) {
            const std::optional<double> left = grid_.x(i);
            const std::optional<double> top = plus(grid_.y(i), -250);
            const float height = forms::twipsHeight(ui_.Mat[i]);
            const std::optional<double> limit =
                left && top ? std::optional(rightEdgeBeside(*left, *top, height)) : std::nullopt;
            place(ui_.Mat[i], left, top, cutWidth(left, limit, kHeadingWidth), height);
        }
    }

    // Where a box at (left, top) of `height` must end: at the first header box to its right
    // on the same rows, or at the window's right edge.
    double rightEdgeBeside(double left, double top, float height) const {
        double edge = clientWidth_;
        for (const QWidget* box : std::initializer_list<const QWidget*>{
                 ui_.Combo1, ui_.Command1, ui_.TextPrenom, ui_.TextDateNaiss, ui_.TextClasse}) {
            const double boxTop = forms::twipsTop(box);
            const double boxLeft = forms::twipsLeft(box);
            if (top < boxTop + forms::twipsHeight(box) && top + height > boxTop && boxLeft > left)
                edge = std::min(edge, boxLeft);
        }
        return edge;
    }

    // The appreciation box at the left of each gauge. On a window too low for the staircase's
    // rows to hold a box's design height, a box ends where the next one begins.
    void placeAppreciations() {
        for (int i = 1; i <= 10; ++i) {
            const std::optional<double> left = plus(grid_.x(i), -3040);
            const std::optional<double> top = plus(grid_.y(i), 450);
            const std::optional<double> next = i < 10 ? plus(grid_.y(i + 1), 450) : std::nullopt;
            place(ui_.RichTextBox[i], left, top, forms::twipsWidth(ui_.RichTextBox[i]),
                  cutHeight(top, next, appreciationBoxHeight(i)));
        }
    }

    void placeGeneralBlock() {
        const Pos16 yg = grid_.yg();
        place(ui_.Gauge11, grid_.xg(), yg);
        place(ui_.lblMoyGrale, grid_.xg(), plus(yg, -240));
        place(ui_.AprGrale, 9.6 * grid_.w, grid_.rows(6));
    }

    // The legend at the left of the general gauge, each age on the last line of its legend.
    void placeLegend(const CardLayoutOptions& options) {
        struct LegendPlacement {
            QWidget* control;
            std::optional<double> left;
            int dy; // from yg
            std::optional<bool> hidden;
        };
        const std::optional<double> pupilLeft = plus(grid_.columns(3), 500);
        const std::array<LegendPlacement, 8> legend = {{
            {ui_.LabelMax, 50, -200, options.hideMaximum},
            {ui_.AgeMax, 1150, 25, options.hideMaximum},
            {ui_.LabelNiv, pupilLeft, 500, std::nullopt},
            {ui_.LblEleve, pupilLeft, 700, std::nullopt},
            {ui_.LabelCapa, 50, 1000, options.hideAverage},
            {ui_.AgeMoy, 1150, 1225, options.hideAverage},
            {ui_.LabelMin, 50, 2200, options.hideMinimum},
            {ui_.AgeMin, 650, 2620, options.hideMinimum},
        }};
        for (const auto& [control, left, dy, hide] : legend) {
            place(control, left, plus(grid_.yg(), dy));
            if (hide)
                control->setHidden(*hide);
        }
    }

    // Each subject's scale: 800 twips from level 0 (yi + 900) up to level 20 (yi + 100), a
    // tick and a text every five levels, the ticks of 5 and 15 half as long.
    void placeSubjectScales(bool outOf10) {
        struct Tick {
            const std::array<forms::Line*, 11>& lines;
            int dy;
            int length;
        };
        const std::array<Tick, 5> ticks = {{
            {ui_.Line0, 900, 100},
            {ui_.Line5, 700, 50},
            {ui_.Line10, 500, 100},
            {ui_.Line15, 300, 50},
            {ui_.Line20, 100, 100},
        }};
        for (int i = 1; i <= 10; ++i) {
            for (const Tick& tick : ticks)
                tick.lines[i]->setBorderColor(kBlack);
            for (const Tick& tick : ticks) {
                pass_.place(tick.lines[i]);
                const Pos16 x1 = plus(grid_.x(i), 260);
                const Pos16 y1 = plus(grid_.y(i), tick.dy);
                const Pos16 x2 = plus(x1, tick.length);
                if (x1 && y1 && x2)
                    tick.lines[i]->setCoords(*x1, *y1, *x2, *y1);
            }
        }

        const std::array<const std::array<forms::Label*, 11>*, 4> texts = {
            &ui_.Label3, &ui_.Label4, &ui_.Label5, &ui_.Label6};
        for (size_t k = 0; k < texts.size(); ++k)
            for (int i = 1; i <= 10; ++i)
                (*texts[k])[i]->setText(outOf10 ? kScaleTexts[k].second : kScaleTexts[k].first);
        placeBlocks({
            {family(ui_.Label2), 400, 830},
            {family(ui_.Label3), 400, 630},
            {family(ui_.Label4), 400, 430},
            {family(ui_.Label5), 400, 230},
            {family(ui_.Label6), 400, 30},
        });
    }

    // The general scale: 21 ticks 124 twips apart from level 0, 2570 twips below the gauge's
    // top, a long tick with its text every five levels.
    void placeGeneralScale(bool outOf10) {
        for (size_t k = 0; k < kScaleTexts.size(); ++k)
            ui_.Label1[5 * (k + 1)]->setText(outOf10 ? kScaleTexts[k].second
                                                     : kScaleTexts[k].first);
        for (int j = 0; j <= 20; ++j) {
            pass_.place(ui_.Grad[j]);
            if (j % 5 == 0)
                pass_.place(ui_.Label1[j]);
        }

        const Pos16 x0 = formats::toInt16(grid_.xg() + 380.0);
        if (!x0)
            return;
        for (int j = 0; j <= 20; ++j) {
            const Pos16 y = plus(grid_.yg(), 2570 - 124 * j);
            if (!y)
                continue;
            const bool longTick = j % 5 == 0;
            if (longTick) {
                // A long tick is placed with its text, or not at all.
                const Pos16 left = plus(x0, 177);
                const Pos16 top = plus(y, -60);
                if (!left || !top)
                    continue;
                place(ui_.Label1[j], left, top);
            }
            if (const Pos16 x2 = plus(x0, longTick ? 170 : 85))
                ui_.Grad[j]->setCoords(*x0, *y, *x2, *y);
        }
    }

    // The maximum marker of the general gauge, which stands at level 20 whatever the levels.
    void placeGeneralMaximum(const CardLayoutOptions& options) {
        place(ui_.PicMax, grid_.xg() + 10, plus(grid_.yg(), 50));
        ui_.PicMax->setHidden(options.hideMaximum);
    }

    // The reference markers at their levels: 124 twips per level on the general scale, 40 on
    // a subject's, twice that out of 10.
    void placeLevelMarkers(const CardLayoutOptions& options) {
        const long long general = options.outOf10 ? 248 : 124;
        place(ui_.PicMin, grid_.xg() + 10,
              plus(grid_.yg(), levelOffset(2570 - 30, general, options.minimumLevel)));
        ui_.PicMin->setHidden(options.hideMinimum);
        place(ui_.PicCapaMoy, grid_.xg() + 10,
              plus(grid_.yg(), levelOffset(2570 - 30, general, options.averageLevel)));
        ui_.PicCapaMoy->setHidden(options.hideAverage);

        const long long subject = options.outOf10 ? 80 : 40;
        placeBlocks({
            {family(ui_.Picture1), 0, 80},
            {family(ui_.Picture2), 0, levelOffset(880, subject, options.minimumLevel)},
            {family(ui_.Picture3), 0, levelOffset(880, subject, options.averageLevel)},
        });
        for (int i = 1; i <= 10; ++i) {
            ui_.Picture1[i]->setHidden(options.hideMaximum);
            ui_.Picture2[i]->setHidden(options.hideMinimum);
            ui_.Picture3[i]->setHidden(options.hideAverage);
        }
    }

    // What the design lays over what.
    void declareOverlaps() {
        for (int i = 1; i <= 10; ++i) {
            // The reference markers are drawn on their gauge.
            for (QWidget* marker : {ui_.Picture1[i], ui_.Picture2[i], ui_.Picture3[i]})
                forms::mayOverlap(ui_.Gauge[i], marker);
            // On a window under 6,660 twips high the next row's box reaches the foot of the
            // gauge, below its level 0.
            if (i < 10)
                forms::mayOverlap(ui_.Gauge[i], ui_.RichTextBox[i + 1]);
        }
        for (QWidget* marker : {ui_.PicMax, ui_.PicMin, ui_.PicCapaMoy})
            forms::mayOverlap(ui_.Gauge11, marker);
        // A long tick of the general scale ends 7 twips before its text: less than a pixel.
        for (int j = 0; j <= 20; j += 5)
            forms::mayOverlap(ui_.Grad[j], ui_.Label1[j]);
        // Each age completes the last line of its legend; the pupil's name stands under
        // "Niveau atteint par".
        forms::mayOverlap(ui_.LabelMax, ui_.AgeMax);
        forms::mayOverlap(ui_.LabelCapa, ui_.AgeMoy);
        forms::mayOverlap(ui_.LabelMin, ui_.AgeMin);
        forms::mayOverlap(ui_.LabelNiv, ui_.LblEleve);
        // The legend's captions keep their design widths and lie beneath the controls the grid
        // brings over them (the window stacks them first): the general gauge, its markers and
        // average at the left, the boxes of the staircase above the pupil's name.
        for (QWidget* legend : {ui_.LabelMax, ui_.LabelCapa, ui_.LabelMin})
            for (QWidget* general : std::initializer_list<QWidget*>{
                     ui_.Gauge11, ui_.PicMax, ui_.PicMin, ui_.PicCapaMoy, ui_.lblMoyGrale})
                forms::mayOverlap(legend, general);
        for (QWidget* legend : {ui_.LabelNiv, ui_.LblEleve})
            for (int i = 6; i <= 8; ++i)
                forms::mayOverlap(legend, ui_.RichTextBox[i]);
    }

    const CardControls& ui_;
    const Grid grid_;
    const double clientWidth_;
    forms::LayoutPass pass_;
};

} // namespace

void layOutCard(forms::Form& card, const CardControls& controls, const CardLayoutOptions& options) {
    CardLayout(card, controls).run(options);
}

} // namespace ovane
