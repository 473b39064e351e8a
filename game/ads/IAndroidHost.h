#pragma once
#include <string>

namespace game {

// The host activity the bridge calls by method name ("GameVideo1", "ChaPing", ...). On a phone it
// is the Android activity; the desktop has a stand-in. A host that has shown a rewarded video to
// its end answers with AndroidTool::AdSuccessCallBack, as the activity does on "AndroidObj".
class IAndroidHost {
public:
    virtual ~IAndroidHost() = default;
    virtual void Call(const std::string& method, const std::string& argument) = 0;
};

}  // namespace game
