#include "tolva/ui/SaveNotice.h"

#include "platform/display/Stage.h"
#include "platform/system/Application.h"

namespace tolva {

namespace {

// In the units of the square design, which the notice is scaled from as the menus are.
constexpr double DESIGN_SIZE = 700;
/// Above the HUD's saving animation, which it would otherwise hide.
constexpr double DISTANCE_FROM_BOTTOM = 66;
/// How far the controls in the lower corners of the menus reach in from the side, and how high they stand.
/// Where the stage is too narrow to hold the notice between them, as in a portrait window, it goes above
/// them.
constexpr double CORNER_CONTROLS_WIDTH = 240;
constexpr double CORNER_CONTROLS_HEIGHT = 215;
/// Narrow enough for a portrait window, where the design's width is the stage's.
constexpr double MAX_TEXT_WIDTH = 600;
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
    _width = width + 2 * RIM;
    const double height = _headline->textHeight() + LINE_GAP + _advice->textHeight() + 2 * PADDING_Y;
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
    setX(stage.stageWidth() / 2.0);
    const bool fitsBetweenCorners = stage.stageWidth() / scale >= _width + 2 * CORNER_CONTROLS_WIDTH;
    setY(stage.stageHeight() - (fitsBetweenCorners ? DISTANCE_FROM_BOTTOM : CORNER_CONTROLS_HEIGHT) * scale);
}

} // namespace tolva
