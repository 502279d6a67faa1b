#pragma once
// The tween library in one include: handles, sequences, the Tweener that runs them, easing.
#include "platform/Ease.h"
#include "platform/TweenHandle.h"
#include "platform/TweenSequence.h"
#include "platform/Tweener.h"
