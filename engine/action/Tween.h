/*
 * Declares easing curves as stateless free functions, so they can be called in any order and from
 * any thread.
 */
#pragma once

// The standard easing curves on normalised time: f(0) = 0, f(1) = 1.
namespace eng::tween {

float linear(float t);

// In these three a rate of 1 gives plain linear motion, and a larger rate bends the curve more.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);

float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);

float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);

float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);

float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);

float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);

// The period is in the same units as t, so 0.3 fits a little over three swings into the run.
float elasticEaseIn(float t, float period = 0.3f);
float elasticEaseOut(float t, float period = 0.3f);
float elasticEaseInOut(float t, float period = 0.3f);

float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

// These leave the range 0 to 1 by about 0.1.
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);

}  // namespace eng::tween
