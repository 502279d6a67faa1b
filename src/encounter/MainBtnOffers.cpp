// The encounter's bonus rewards (special offer, discount, double offer, daily bonus, police).
#include "encounter/MainBtn.h"

void MainBtn::VipAd() {}
void MainBtn::DiscountAd() {}
void MainBtn::DoubleAd() {}
void MainBtn::DailyBtnAd() {}
void MainBtn::CallPoliceAd() {}
void MainBtn::CatchDoubleAd() {}
