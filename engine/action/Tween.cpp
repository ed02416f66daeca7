/*
 * Maps progress t, normally 0 to 1, to an eased value through functions that keep no state. Apart
 * from linear, the curves come as in, out and in-out, and the in-out forms pass through 0.5 at t =
 * 0.5. The elastic and back curves leave the 0 to 1 range on the way, so callers must accept
 * values outside it.
 */
#include "engine/action/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::tween {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float linear(float t) {
    return t;
}

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    return std::pow(t, 1.f / rate);
}

float easeInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineEaseIn(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}

float sineEaseOut(float t) {
    return std::sin(t * kPi / 2.f);
}

float sineEaseInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

// Polynomials of degree n: in = t^n, out = 1 - (1-t)^n, in-out joins the halves.
namespace {
float powerIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float powerOut(float t, int n) {
    return 1.f - std::pow(1.f - t, static_cast<float>(n));
}
// At n = 3, 0.25 gives 0.5 * 0.125 = 0.0625 and 0.75 gives 0.9375, its mirror image.
float powerInOut(float t, int n) {
    if (t < 0.5f) return 0.5f * std::pow(2.f * t, static_cast<float>(n));
    return 1.f - 0.5f * std::pow(2.f - 2.f * t, static_cast<float>(n));
}
}  // namespace

float quadEaseIn(float t) {
    return powerIn(t, 2);
}
float quadEaseOut(float t) {
    return powerOut(t, 2);
}
float quadEaseInOut(float t) {
    return powerInOut(t, 2);
}
float cubicEaseIn(float t) {
    return powerIn(t, 3);
}
float cubicEaseOut(float t) {
    return powerOut(t, 3);
}
float cubicEaseInOut(float t) {
    return powerInOut(t, 3);
}
float quartEaseIn(float t) {
    return powerIn(t, 4);
}
float quartEaseOut(float t) {
    return powerOut(t, 4);
}
float quartEaseInOut(float t) {
    return powerInOut(t, 4);
}
float quintEaseIn(float t) {
    return powerIn(t, 5);
}
float quintEaseOut(float t) {
    return powerOut(t, 5);
}
float quintEaseInOut(float t) {
    return powerInOut(t, 5);
}

float expoEaseIn(float t) {
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float expoEaseOut(float t) {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float expoEaseInOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f)));
}

float circEaseIn(float t) {
    // Past t = 1 the root would be of a negative number and yield NaN; the clamp holds the result
    // at 1.
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}

float circEaseOut(float t) {
    const float u = t - 1.f;
    return std::sqrt(std::max(0.f, 1.f - u * u));
}

float circEaseInOut(float t) {
    const float u = 2.f * t;
    if (u < 1.f) return 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - u * u)));
    const float v = u - 2.f;
    return 0.5f * (std::sqrt(std::max(0.f, 1.f - v * v)) + 1.f);
}

// Amplitude 1, so the phase shift is a quarter period.
float elasticEaseIn(float t, float period) {
    // Pins both ends, since the formula can leave about 0.001 at the start. The period divides
    // below and must not be zero.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / period);
}

float elasticEaseOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticEaseInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    const float u = 2.f * t - 1.f;
    if (u < 0.f) return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / period);
    return 0.5f * std::pow(2.f, -10.f * u) * std::sin((u - s) * 2.f * kPi / period) + 1.f;
}

float bounceEaseOut(float t) {
    // k is 2.75 squared, so the first arc reaches 1 at t = 1/2.75. The later arcs start and end at
    // 1 and dip to 0.75, 0.9375 and 0.984375, each dip a quarter as deep as the one before.
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceEaseIn(float t) {
    return 1.f - bounceEaseOut(1.f - t);
}

float bounceEaseInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceEaseIn(2.f * t);
    return 0.5f * bounceEaseOut(2.f * t - 1.f) + 0.5f;
}

float backEaseIn(float t) {
    constexpr float s = kBackOvershoot;
    // Negative while (s + 1) * t is below s: the lowest value is about -0.1, near t = 0.42.
    return t * t * ((s + 1.f) * t - s);
}

float backEaseOut(float t) {
    constexpr float s = kBackOvershoot;
    const float u = t - 1.f;
    return u * u * ((s + 1.f) * u + s) + 1.f;
}

float backEaseInOut(float t) {
    // Halving the curve would also halve the overshoot; the larger s makes up for it, so the dip
    // is again about -0.1, near t = 0.24.
    constexpr float s = kBackOvershoot * 1.525f;
    float u = 2.f * t;
    if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
    u -= 2.f;
    return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
}

}  // namespace eng::tween
