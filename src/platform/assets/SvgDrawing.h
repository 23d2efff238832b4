#pragma once

#include "platform/display/Drawing.h"

#include <memory>
#include <string>

struct _RsvgHandle;

namespace platform {

class BitmapData;

/// The drawings of one asset, as an SVG document in which none of them is moved or faded.
class SvgDocument {
public:
    SvgDocument() = default;
    SvgDocument(const SvgDocument&) = delete;
    ~SvgDocument();

    void load(const std::string& text, const Rectangle& viewBox);
    const Rectangle& viewBox() const { return _viewBox; }
    void paint(const std::string& fragment, Canvas& canvas) const;

private:
    _RsvgHandle* _handle = nullptr;
    Rectangle _viewBox;
};

/// One group of such a document.
class SvgDrawing final : public Drawing {
public:
    /// `hasPixelEffects` tells of filters, masks or patterns, which make large scales costly.
    SvgDrawing(std::shared_ptr<const SvgDocument> document, const std::string& id, bool hasPixelEffects);
    ~SvgDrawing() override;

    Rectangle bounds() const override;
    /// By a coarse map of the paint, which forgives the gaps between letters.
    bool covers(Point point) const override;
    void paint(Canvas& canvas) const override { _document->paint(_fragment, canvas); }
    bool isCostly() const override { return true; }

private:
    std::shared_ptr<const SvgDocument> _document;
    std::string _fragment;
    bool _hasPixelEffects;
    mutable std::optional<Rectangle> _bounds;
    mutable std::unique_ptr<BitmapData> _coverage;
};

} // namespace platform
