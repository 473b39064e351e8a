/*
 * Logs what the ad adapter reports; only the exit message does more, calling the quitApp hook when
 * its text is 1.
 */
#include "game/ads/AdCallback.h"

#include <cctype>

#include "engine/core/LoggerHelper.h"

namespace game {

namespace {
// The scans stop where they meet, so blank text gives an empty string. isspace needs the cast,
// since a negative char is undefined there.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}
}  // namespace

void AdCallback::VedioPlayedCallback(const std::string& text) { engine::LoggerHelper::Info("VedioPlayedCallback:" + text, false); }
void AdCallback::GiftPlayedCallback(const std::string& text) { engine::LoggerHelper::Info("GiftPlayedCallback:" + text, false); }
void AdCallback::InterstitialClosed(const std::string& text) { engine::LoggerHelper::Info("InterstitialClosed:" + text, false); }

void AdCallback::ExitCallback(const std::string& text) {
    engine::LoggerHelper::Info("ExitCallback:" + text, false);
    // Compared as text: " 1 " quits, "01" does not.
    if (Trim(text) != "1") return;
    if (quitApp) quitApp();
    else engine::LoggerHelper::Info("ExitCallback: quitting is the app's to do", false);
}

}  // namespace game
