#pragma once
// The three screens as the floors below the home screen's controller see them: their roots, which one
// is up, the templates and buttons they share, and the few steps of the screens they ask for. HomeBtn
// is the one implementation; the floors below reach it through this face and never include it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

enum class Mode : int32_t { Main = 0, Warehouse = 1 };
enum class Size : int32_t { Small = 0, Big = 1 };
// What the money a purchase lacked was for, as the coin offer it opened says.
enum class Need { None, Decoration, Seller, Robber, Room };

class Screens {
public:
    // The home screen's controller while it lives (HomeBtn::Instance, seen from below).
    static Screens* Instance;

    Mode mode = Mode::Main;
    // The size of the item on the counter.
    Size size = Size::Small;
    qm::Ref<qm::GameObject> main, home, warehouse;
    // Set from a guest's sad or robbing exit until the next guest comes.
    bool isDie = false;
    // The coin effects' templates: 0 coin gain, 1 coin loss.
    std::vector<qm::Ref<qm::GameObject>> effect;
    // The video buttons and their looks, dimmed while no video is loaded.
    std::vector<qm::Ref<qm::GameObject>> btn;
    std::vector<qm::Ref<qm::SpriteRenderer>> btnSr;
    std::vector<qm::Ref<qm::Image>> btnImg;
    std::vector<qm::Ref<qm::Text>> btnText;
    qm::Ref<qm::GameObject> decorationBtn, decorationHomeBtn, sign;
    // The warehouse camera's stops, one per room.
    std::vector<float> posArray;

    // The balance display from "Coin".
    virtual void RefreshCoin() = 0;
    // A short note to the player in the floating message over the screen.
    virtual void ShowMessage(const std::string& text) = 0;
    // Opens the coin offer.
    virtual void WatchAd() = 0;
    // The coin offer opened by a purchase the balance cannot pay: it says what `cents` are needed for.
    virtual void WatchAdFor(Need what, int32_t cents) = 0;
    // The counter set as the counter opens: the pieces bought and the buy button while pieces remain.
    virtual void RestoreDecoration() = 0;
    // Shows the counter set's buy button only while pieces remain to be bought.
    virtual void ShowDecorationBtn() = 0;
    // The item information texts of the guest's item panels.
    virtual void Message() = 0;
    // From the counter to the warehouse: to pick a buyer's item, and to look around.
    virtual void OpenWarehouseMain() = 0;
    virtual void Warehouse() = 0;

protected:
    Screens() = default;
    ~Screens() = default;
};
