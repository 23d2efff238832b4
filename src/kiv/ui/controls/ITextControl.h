#pragma once

#include "kiv/Prelude.h"
#include "kiv/ui/controls/TextTransforms.h"
#include "platform/display/TextFormat.h"

namespace kiv {

/// A control that shows a text.
class ITextControl : public virtual Object {
public:
    virtual ControlText text() const = 0;
    virtual void setText(ControlText text) = 0;

    virtual TextFormat textFormat() const = 0;
    virtual void setTextFormat(const TextFormat& format) = 0;

    /// Applied to the text before it is shown.
    virtual TextTransform textTransform() const = 0;
    virtual void setTextTransform(TextTransform transform) = 0;
};

} // namespace kiv
