#pragma once
#include <functional>
#include <string>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Routine.h"
#include "game/storage/StreamTools.h"
#include "game/core/PoolDataAsset.h"

namespace game {

// The launch scene's two loaders that no start-up step runs: the physics parameter file and a
// generic binary record.
class PoolAssetLoader {
public:
    // Reads ConstantData::PoolDataAssetsFile(); calls back with the record only on success.
    static engine::Routine LoadPoolAsset(std::function<void(const PoolDataAsset&)> callback,
                                         float timeoutSeconds = StreamTools::DefaultTimeout);
    // Keeps a loaded record in the shared state.
    static void OnPoolAssetLoadedAtAndroidPlatform(const PoolDataAsset& data);

    template <engine::NrbfRecord T>
    static T LoadRecords(const std::string& path) {
        if (auto r = StreamTools::DeserializeObject<T>(path)) return *r;
        engine::LoggerHelper::Info("File : " + path + " does not exist, now create.", false);
        return T{};
    }
};

}  // namespace game
