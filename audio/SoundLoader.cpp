// The sound-loading thread. It is also joined at process exit, before the
// audio state it fills is destroyed.
#include "audio/SoundLoader.h"

#include "audio/Audio.h"

#include <mutex>
#include <thread>

namespace {

std::mutex& LoaderMutex()
{
    static std::mutex lock;
    return lock;
}

std::jthread& LoaderThread()
{
    // Built after the audio state and lock, so destroyed (and joined) before them.
    GetAudioState();
    AudioLock();
    static std::jthread thread;
    return thread;
}

}  // namespace

void StartSoundLoader()
{
    std::lock_guard<std::mutex> lock(LoaderMutex());
    std::jthread& thread = LoaderThread();
    if (thread.joinable()) {
        thread.join();
    }
    thread = std::jthread([] { RegisterSoundEvents(); });
}

void JoinSoundLoader()
{
    std::lock_guard<std::mutex> lock(LoaderMutex());
    std::jthread& thread = LoaderThread();
    if (thread.joinable()) {
        thread.join();
    }
}
