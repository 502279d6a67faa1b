#include "cash/Drag.h"


void Drag::OnTriggerEnter2D(qm::Collider2D&) {}
void Drag::Glow() {}
