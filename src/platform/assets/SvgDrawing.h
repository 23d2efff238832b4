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
///
/// A parsed document takes about ten times the memory of its text, and is needed only while its drawings
/// are rasterised. So only the documents that were used last stay parsed; the others are parsed again from
/// their text when they are next drawn.
class SvgDocument {
public:
    SvgDocument() = default;
    SvgDocument(const SvgDocument&) = delete;
    ~SvgDocument();

    /// `solidText` is the same document without any opacity; it is empty when that would make no difference.
    /// `hasPixelEffects` tells of filters, masks or patterns. A document that cannot be parsed is an error.
    void load(std::string text, std::string solidText, const Rectangle& viewBox, bool hasPixelEffects);

    void paint(const std::string& fragment, Canvas& canvas) const;
    /// The box around the paint of one group.
    Rectangle measure(const std::string& fragment) const;

private:
    using Handle = std::shared_ptr<_RsvgHandle>;

    /// Parsed if need be.
    Handle handle(bool solid) const;
    void render(const Handle& handle, const std::string& fragment, Canvas& canvas) const;
    Rectangle measureOutlines(const std::string& fragment) const;
    Rectangle measurePixels(const std::string& fragment) const;

    /// A handle must not be used by two threads at once.
    mutable std::mutex _mutex;
    std::string _text;
    /// A translucent group is a layer as large as the view box, so groups are measured without opacity.
    std::string _solidText;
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
