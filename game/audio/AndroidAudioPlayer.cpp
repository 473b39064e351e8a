/*
 * Keeps two tables, clip name to sound id and sound id to stream, and passes calls on to the
 * phone's sound pool through the bridge. Load has to list a name first, since the other calls that
 * take a name look it up there and end early when it is unknown. With a null bridge only the
 * tables change.
 */
#include "game/audio/AndroidAudioPlayer.h"

namespace game {

engine::Routine AndroidAudioPlayer::Load(std::string audioFile) {
    // The pool loads on its own thread and hands out the real id later; -1 until then.
    if (!m_StreamIds.count(audioFile)) m_StreamIds[audioFile] = -1;
    co_return;
}

bool AndroidAudioPlayer::Unload(const std::string& audioFile) {
    auto it = m_StreamIds.find(audioFile);
    if (it == m_StreamIds.end()) return true;
    const int soundId = it->second;
    // The id is copied out above because erasing the entry invalidates the iterator.
    m_StreamIds.erase(it);
    if (m_Bridge) m_Bridge->Unload(soundId);
    return false;
}

void AndroidAudioPlayer::Resume(const std::string& audioFile) {
    auto it = m_StreamIds.find(audioFile);
    if (it == m_StreamIds.end()) return;
    // The stream is found in two steps, name to sound id and then sound id to stream, so a clip
    // without a recorded playback is left alone.
    auto op = m_StreamOperationIds.find(it->second);
    if (op != m_StreamOperationIds.end() && m_Bridge) m_Bridge->Resume(op->second);
}

void AndroidAudioPlayer::Pause(const std::string& audioFile) {
    auto it = m_StreamIds.find(audioFile);
    if (it != m_StreamIds.end()) m_StreamOperationIds.erase(it->second);
}

void AndroidAudioPlayer::PauseAll() {
    if (m_Bridge) m_Bridge->PauseAll();
}

void AndroidAudioPlayer::RemuseAll() {
    if (m_Bridge) m_Bridge->ResumeAll();
}

void AndroidAudioPlayer::Play(const std::string& audioFile, float) {
    auto it = m_StreamIds.find(audioFile);
    if (it != m_StreamIds.end()) m_StreamOperationIds[it->second] = -1;
}

void AndroidAudioPlayer::PlayLoop(const std::string& audioFile) {
    auto it = m_StreamIds.find(audioFile);
    if (it != m_StreamIds.end()) m_StreamOperationIds.emplace(it->second, -1);
}

void AndroidAudioPlayer::Stop(const std::string& audioFile) {
    auto it = m_StreamIds.find(audioFile);
    if (it == m_StreamIds.end()) return;
    auto op = m_StreamOperationIds.find(it->second);
    if (op == m_StreamOperationIds.end()) return;
    // Read before the erase, which invalidates op; the bridge needs the stream, not the sound id.
    const int stream = op->second;
    m_StreamOperationIds.erase(op);
    if (m_Bridge) m_Bridge->Stop(stream);
}

void AndroidAudioPlayer::ReleasePool() {
    if (m_Bridge) m_Bridge->ReleasePool();
}

}  // namespace game
