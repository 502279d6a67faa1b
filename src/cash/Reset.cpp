#include "cash/Reset.h"


void Reset::OnMouseDown() {}
