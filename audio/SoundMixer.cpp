// The software mixer: sums every playing voice into a mono buffer at the
// output rate (linear interpolation for pitch and rate), applies fades and a
// soft limiter, and feeds SDL's audio device or, with no device, the clock.
#include "audio/SoundEngine.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

// Transparent below the knee, bends smoothly towards full scale above it,
// so a crowd of voices never goes past -1..1.
float SoftLimit(float x)
{
    constexpr float knee = 0.8f;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) {
        return x;
    }
    const float over = (magnitude - knee) / (1.0f - knee);
    return std::copysign(knee + (1.0f - knee) * over / (1.0f + over), x);
}

}  // namespace

void Engine::MixSlotLocked(std::uint32_t index, float* out, int frames)
{
    PlaybackSlot& slot = slots_[index];
    const EventData& event = events_[slot.event];
    const BusData& bus = buses_[event.bus];
    if (bus.paused) {
        return;
    }
    const SampleData* samples = event.samples.get();
    if (samples == nullptr || samples->frames.empty() || samples->rate <= 0) {
        EndLocked(index);
        return;
    }

    const float* data = samples->frames.data();
    const size_t count = samples->frames.size();
    const double length = static_cast<double>(count);
    const double loopStart =
        event.loop ? std::clamp(event.loopStart * static_cast<double>(samples->rate), 0.0, length - 1.0) : 0.0;
    const double loopLength = length - std::floor(loopStart);
    const size_t loopFirst = static_cast<size_t>(loopStart);
    const double step = static_cast<double>(slot.pitch) * samples->rate / outputRate_;
    const float gain = bus.muted ? 0.0f : event.volume * slot.volume;
    const bool stopping = slot.state == PlaybackState::Stopping;

    double position = slot.position;
    float fade = slot.fadeGain;
    for (int frame = 0; frame < frames; ++frame) {
        if (position >= length) {
            if (!event.loop) {
                slot.position = position;
                EndLocked(index);
                return;
            }
            position =
                static_cast<double>(loopFirst) + std::fmod(position - static_cast<double>(loopFirst), loopLength);
        }
        const size_t at = static_cast<size_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(at));
        const float a = data[at];
        const float b = at + 1 < count ? data[at + 1] : (event.loop ? data[loopFirst] : 0.0f);
        out[frame] += (a + (b - a) * frac) * gain * fade;
        position += step;
        if (stopping) {
            fade -= slot.fadeStep;
            if (fade <= 0.0f) {
                slot.position = position;
                EndLocked(index);
                return;
            }
        }
    }
    slot.position = position;
    slot.fadeGain = fade;
}

void Engine::MixLocked(float* out, int frames)
{
    std::fill(out, out + frames, 0.0f);
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const PlaybackSlot& slot = slots_[i];
        if (slot.used && slot.state != PlaybackState::Stopped) {
            MixSlotLocked(i, out, frames);
        }
    }
    for (int frame = 0; frame < frames; ++frame) {
        out[frame] = SoftLimit(out[frame]);
    }
}

// With no device the playbacks still move on in real time, so one-shots end
// and free themselves as they would when heard.
void Engine::AdvanceByClockLocked()
{
    const std::uint64_t now = SDL_GetTicks64();
    const std::uint64_t elapsedMs = std::min<std::uint64_t>(now - lastClockTicks_, 500);
    lastClockTicks_ = now;
    int frames = static_cast<int>(elapsedMs * static_cast<std::uint64_t>(outputRate_) / 1000);
    while (frames > 0) {
        const int chunk = std::min(frames, static_cast<int>(scratch_.size()));
        MixLocked(scratch_.data(), chunk);
        frames -= chunk;
    }
}

void Engine::DeviceCallback(void* user, Uint8* stream, int length)
{
    Engine* engine = static_cast<Engine*>(user);
    float* out = reinterpret_cast<float*>(stream);
    int frames = length / static_cast<int>(2 * sizeof(float));

    std::lock_guard<std::mutex> lock(engine->mutex_);
    while (frames > 0) {
        const int chunk = std::min(frames, static_cast<int>(engine->scratch_.size()));
        engine->MixLocked(engine->scratch_.data(), chunk);
        for (int frame = 0; frame < chunk; ++frame) {
            out[2 * frame] = engine->scratch_[frame];
            out[2 * frame + 1] = engine->scratch_[frame];
        }
        out += 2 * chunk;
        frames -= chunk;
    }
}

}  // namespace sound
