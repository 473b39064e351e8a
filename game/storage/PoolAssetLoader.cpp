/*
 * Loads the binary pool parameter record in the background: a routine fetches the file's bytes,
 * deserializes them and hands the record to the callback. A failed fetch or parse is logged and
 * ends the routine without calling back.
 */
#include "game/storage/PoolAssetLoader.h"

#include "game/core/ConstantData.h"

namespace game {

engine::Routine PoolAssetLoader::LoadPoolAsset(std::function<void(const PoolDataAsset&)> callback, float timeoutSeconds) {
    const std::string path = ConstantData::PoolDataAssetsFile();
    engine::LoggerHelper::Info("load file : " + path, false);
    // Lives in this routine's frame, so the reference captured by the fetch callback stays valid
    // across the co_await.
    StreamTools::FetchResult fetched;
    // Named, not a temporary inside co_await: GCC 12.2 destroys such temporaries twice.
    engine::Routine fetch =
        StreamTools::Fetch(path, [&fetched](const StreamTools::FetchResult& r) { fetched = r; }, timeoutSeconds);
    co_await fetch;
    if (!fetched.error.empty()) {
        engine::LoggerHelper::Error(fetched.error, false);
        co_return;
    }
    std::string error;
    auto data = engine::Nrbf::Deserialize<PoolDataAsset>(fetched.bytes, &error);
    if (!data) {
        engine::LoggerHelper::Error(error, false);
        co_return;
    }
    engine::LoggerHelper::Info("load file success", false);
    if (callback) callback(*data);
}

void PoolAssetLoader::OnPoolAssetLoadedAtAndroidPlatform(const PoolDataAsset& data) { ConstantData::SetPoolDatas(data); }

}  // namespace game
