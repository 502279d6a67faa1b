#include "warehouse/Bg.h"

#include "shell/Encounter.h"

void Bg::Awake() {
    if (Encounter* mb = Encounter::Instance) mb->bg.push_back(qm::RefTo(this));
}
