/*
 * Asks the object's Image, if it has one, to take its native size.
 */
#include "shell/SetNativeSize.h"

#include "platform/Image.h"

void SetNativeSize::NativeSize() {
    if (auto* img = gameObject()->GetComponent<qm::Image>()) img->SetNativeSize();
}
