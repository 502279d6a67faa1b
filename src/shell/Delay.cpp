/*
 * Waits one second, then scales to 1 over 1.5 seconds, overshooting slightly.
 */
#include "shell/Delay.h"

#include "platform/TweenExt.h"

void Delay::Start() { qm::DOScale(*gameObject(), 1.0f, 1.5f).SetDelay(1.0f).SetEase(qm::Ease::OutBack); }
