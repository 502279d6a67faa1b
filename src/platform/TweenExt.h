#pragma once
// Tweens of scene objects: moves, scale, fades, fill, rotation and shake. Each tween is tied to its
// object and is dropped silently when the object is destroyed.
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace qm {

TweenHandle DOMove(GameObject& g, Vec3 to, float duration);
TweenHandle DOMoveX(GameObject& g, float x, float duration);
TweenHandle DOMoveY(GameObject& g, float y, float duration);
TweenHandle DOLocalMove(GameObject& g, Vec3 to, float duration);
TweenHandle DOLocalMoveX(GameObject& g, float x, float duration);
TweenHandle DOLocalMoveY(GameObject& g, float y, float duration);
TweenHandle DOScale(GameObject& g, Vec3 to, float duration);
TweenHandle DOScale(GameObject& g, float to, float duration);
TweenHandle DORotate(GameObject& g, Vec3 euler, float duration);
TweenHandle DOLocalRotate(GameObject& g, Vec3 euler, float duration);
TweenHandle DOShakePosition(GameObject& g, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
TweenHandle DOFade(Image& img, float alpha, float duration);
TweenHandle DOFade(Text& text, float alpha, float duration);
TweenHandle DOFade(SpriteRenderer& sr, float alpha, float duration);
TweenHandle DOColor(Image& img, Color to, float duration);
TweenHandle DOFillAmount(Image& img, float to, float duration);

}  // namespace qm
