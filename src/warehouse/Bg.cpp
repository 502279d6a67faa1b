/*
 * Adds itself to MainBtn's room list on waking, if MainBtn exists by then.
 */
#include "warehouse/Bg.h"

#include "encounter/MainBtn.h"

void Bg::Awake() {
    if (MainBtn* mb = MainBtn::Instance) mb->bg.push_back(qm::RefTo(this));
}
