#include "warehouse/Click.h"


void Click::OnMouseUp() {}
void Click::ClickBtn() {}
