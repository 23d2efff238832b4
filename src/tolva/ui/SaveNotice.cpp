#include "tolva/ui/SaveNotice.h"

#include "platform/display/Stage.h"
#include "platform/system/Application.h"

namespace tolva {

namespace {

// In the units of the square design, which the notice is scaled from as the menus are.
constexpr double DESIGN_SIZE = 700;
/// Above the HUD's saving animation, which it would otherwise hide.
constexpr double DISTANCE_FROM_BOTTOM = 66;
/// How far the controls in the lower corners reach in from the sides: the mute boxes and the run buttons on
/// the left, the menu's signs on the right. The signs also stand the highest, four of them with the flood.
constexpr double LEFT_CORNER_WIDTH = 230;
constexpr double RIGHT_CORNER_WIDTH = 325;
constexpr double RIGHT_CORNER_HEIGHT = 365;
/// How far the pause screen's buttons reach below the middle of the stage.
constexpr double MIDDLE_BUTTONS_BELOW = 160;
/// How far in from the right the pause button and the pause screen's title reach at the top.
constexpr double TOP_RIGHT_WIDTH = 250;
constexpr double GAP = 10;
/// Narrow enough for the plate to stand left of the top's controls where the design's width is the stage's,
/// as in a square window: longer advice takes two lines.
constexpr double MAX_TEXT_WIDTH = 390;
constexpr double PADDING_X = 18;
constexpr double PADDING_Y = 9;
constexpr double LINE_GAP = 2;
constexpr double CORNER = 12;
constexpr double RIM = 2;

constexpr const char* HEADLINE = "Nothing is being saved";

std::shared_ptr<TextField> textLine(double size, std::uint32_t color) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Quicksand";
    format.bold = true;
    format.size = size;
    format.color = color;
    format.align = TextFormatAlign::Center;
    field->setDefaultTextFormat(format);
    field->setWordWrap(true);
    field->setWidth(MAX_TEXT_WIDTH);
    field->setX(-MAX_TEXT_WIDTH / 2);
    field->setMouseEnabled(false);
    field->setTabEnabled(false);
    return field;
}

void roundedRectangle(Graphics& graphics, double x, double y, double width, double height, double radius,
                      std::uint32_t color) {
    graphics.beginFill(color);
    graphics.drawRect(x + radius, y, width - 2 * radius, height);
    graphics.drawRect(x, y + radius, width, height - 2 * radius);
    for (const double cornerX : {x + radius, x + width - radius})
        for (const double cornerY : {y + radius, y + height - radius})
            graphics.drawCircle(cornerX, cornerY, radius);
    graphics.endFill();
}

} // namespace

SaveNotice::SaveNotice()
    : _plate(std::make_shared<Sprite>()), _headline(textLine(20, 0x7b3050)), _advice(textLine(15, 0x94623f)) {
    setName(NAME);
    setMouseEnabled(false);
    setMouseChildren(false);
    setTabEnabled(false);
    setVisible(false);
    addChild(_plate);
    addChild(_headline);
    addChild(_advice);
}

void SaveNotice::follow(Application& application) {
    _application = &application;
    application.addEventListener(SAVE_TROUBLE_CHANGED, this, &SaveNotice::onTroubleChanged);
    application.stage().addEventListener(Event::RESIZE, this, &SaveNotice::onStageResize);
    show(application.saveTrouble());
}

void SaveNotice::onTroubleChanged() {
    show(_application->saveTrouble());
}

void SaveNotice::onStageResize() {
    if (visible())
        layOut();
}

void SaveNotice::show(const std::optional<SaveTrouble>& trouble) {
    setVisible(trouble.has_value());
    if (!trouble)
        return;
    _headline->setText(HEADLINE);
    _advice->setText(trouble->advice);
    const double width = std::max(_headline->textWidth(), _advice->textWidth()) + 2 * PADDING_X;
    const double height = _headline->textHeight() + LINE_GAP + _advice->textHeight() + 2 * PADDING_Y;
    _width = width + 2 * RIM;
    _height = height + 2 * RIM;
    // The origin is the middle of the plate's foot.
    _headline->setY(-height + PADDING_Y);
    _advice->setY(_headline->y() + _headline->textHeight() + LINE_GAP);
    Graphics& plate = _plate->graphics();
    plate.clear();
    roundedRectangle(plate, -width / 2 - RIM, -height - RIM, width + 2 * RIM, height + 2 * RIM, CORNER + RIM,
                     0x7b3050);
    roundedRectangle(plate, -width / 2, -height, width, height, CORNER, 0xfff8e8);
    layOut();
}

void SaveNotice::layOut() {
    const Stage& stage = _application->stage();
    const double scale = std::min(stage.stageWidth() / DESIGN_SIZE, stage.stageHeight() / DESIGN_SIZE);
    setScaleX(scale);
    setScaleY(scale);
    const Point foot = footOnStage(stage.stageWidth() / scale, stage.stageHeight() / scale);
    setX(foot.x * scale);
    setY(foot.y * scale);
}

Point SaveNotice::footOnStage(double width, double height) const {
    // Between the controls of the lower corners, where the stage is wide enough.
    if (width / 2 - _width / 2 >= std::max(LEFT_CORNER_WIDTH, RIGHT_CORNER_WIDTH) + GAP)
        return {width / 2, height - DISTANCE_FROM_BOTTOM};
    // Above them and below the pause screen's buttons, where it is tall enough, as in a portrait window.
    const double aboveTheCorners = height - RIGHT_CORNER_HEIGHT - GAP;
    if (aboveTheCorners - _height >= height / 2 + MIDDLE_BUTTONS_BELOW + GAP)
        return {width / 2, aboveTheCorners};
    // Else, as in a square window, at the top and left of the controls there, where only the menu's title
    // and the pause screen's moon lie beneath it.
    const double middle = std::min(width / 2, width - TOP_RIGHT_WIDTH - GAP - _width / 2);
    return {std::max(middle, GAP + _width / 2), GAP + _height};
}

} // namespace tolva
