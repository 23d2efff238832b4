#include "kiv/resources/SoundClassResourceProvider.h"

#include "platform/audio/Sound.h"
#include "platform/system/DataFiles.h"

namespace kiv {

Value SoundClassResourceProvider::getResource(const std::string& id, ResourceKind kind,
                                              const Language& language) {
    auto bytes = findNamedBytes(id);
    if (!bytes)
        return ClassResourceProvider::getResource(id, kind, language);
    if (kind == ResourceKind::AssetType)
        throw Error("Unable to get class of sound: " + id);
    return Sound::decode(std::move(*bytes), id);
}

} // namespace kiv
