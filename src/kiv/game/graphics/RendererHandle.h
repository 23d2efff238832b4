#pragma once

#include "kiv/game/graphics/IDrawContext.h"

#include <utility>

namespace kiv {

/// Holds a renderer and gives it back in the right way when it is reset, replaced or destroyed: a shared one
/// is released and a private one disposed. After a resize, simply assign a new one.
///
///     _picture = drawContext.acquireSpriteRenderer(id);
///     _rope = RendererHandle(drawContext.createColorPolygonRenderer());
template <class Contract>
class RendererHandle {
public:
    RendererHandle() = default;
    /// Takes over a private renderer.
    explicit RendererHandle(std::shared_ptr<Contract> renderer) : _renderer(std::move(renderer)) {}
    /// Takes over one reference on the renderer that `context` shares under `id`. The ID is shared with the
    /// context, so that taking a renderer again allocates nothing.
    RendererHandle(std::shared_ptr<Contract> renderer, std::weak_ptr<IDrawContext> context,
                   std::shared_ptr<const std::string> id)
        : _renderer(std::move(renderer)), _context(std::move(context)), _id(std::move(id)) {}

    RendererHandle(RendererHandle&&) noexcept = default;
    template <class Derived>
    RendererHandle(RendererHandle<Derived>&& other)
        : RendererHandle(std::move(other._renderer), std::move(other._context), std::move(other._id)) {}

    RendererHandle& operator=(RendererHandle other) noexcept {
        std::swap(_renderer, other._renderer);
        std::swap(_context, other._context);
        std::swap(_id, other._id);
        return *this;
    }

    ~RendererHandle() {
        if (!_renderer)
            return;
        if (!_id)
            _renderer->dispose();
        else if (const auto context = _context.lock())
            context->releaseRenderer(*_id, *_renderer);
    }

    void reset() { *this = RendererHandle(); }

    explicit operator bool() const { return _renderer != nullptr; }
    Contract* get() const { return _renderer.get(); }
    Contract* operator->() const { return get(); }
    Contract& operator*() const { return *get(); }

private:
    template <class>
    friend class RendererHandle;

    std::shared_ptr<Contract> _renderer;
    std::weak_ptr<IDrawContext> _context;
    /// Null for a private renderer.
    std::shared_ptr<const std::string> _id;
};

} // namespace kiv
