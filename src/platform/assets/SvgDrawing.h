#pragma once

#include "platform/display/Drawing.h"

#include <memory>
#include <mutex>
#include <string>

struct _RsvgHandle;

namespace platform {

class BitmapData;

/// The drawings of one asset, as an SVG document in which none of them is moved or faded. Its drawings may
/// be painted and measured on any thread; one at a time uses the document.
class SvgDocument {
public:
    /// `solidText` is the same document without any opacity; it is empty when that would make no difference.
    /// `hasPixelEffects` tells of filters, masks or patterns.
    void load(const std::string& text, const std::string& solidText, const Rectangle& viewBox,
              bool hasPixelEffects);

    void paint(const std::string& fragment, Canvas& canvas) const;
    /// The box around the paint of one group.
    Rectangle measure(const std::string& fragment) const;

private:
    using Handle = std::shared_ptr<_RsvgHandle>;

    void render(const Handle& handle, const std::string& fragment, Canvas& canvas) const;
    Rectangle measureOutlines(const std::string& fragment) const;
    Rectangle measurePixels(const std::string& fragment) const;

    /// A handle must not be used by two threads at once.
    mutable std::mutex _mutex;
    Handle _handle;
    /// A translucent group is a layer as large as the view box, so groups are measured without opacity.
    Handle _solidHandle;
    Rectangle _viewBox;
    bool _hasPixelEffects = false;
};

/// One group of such a document.
class SvgDrawing final : public Drawing {
public:
    SvgDrawing(std::shared_ptr<const SvgDocument> document, const std::string& id);
    ~SvgDrawing() override;

    Rectangle bounds() const override;
    /// By a coarse map of the paint, which forgives the gaps between letters.
    bool covers(Point point) const override;
    void paint(Canvas& canvas) const override { _document->paint(_fragment, canvas); }
    bool isCostly() const override { return true; }

private:
    std::shared_ptr<const SvgDocument> _document;
    std::string _fragment;
    mutable std::once_flag _measured;
    mutable Rectangle _bounds;
    mutable std::unique_ptr<BitmapData> _coverage;
};

} // namespace platform
