#pragma once
// The game scene's controllers, every one of them there. The scene builder fills this once the scene
// is built and refuses a scene that lacks one, as it refuses a miswired control; then it hands it to
// each controller, which keeps what it works with (its Uses, in its header). A controller below the
// screens and the encounter sees those through their faces, Screens and Encounter; the others are
// named here only for the floors that may include them.
class AudioManager;
class DataManager;
class Encounter;
class GameCamera;
class HomeBtn;
class Localization;
class MainBtn;
class MainManager;
class Money;
class Save;
class Screens;
class SignIn;
class WarehouseBtn;

struct Crew {
    Save& save;
    DataManager& data;
    Localization& language;
    AudioManager& audio;
    GameCamera& camera;
    MainManager& main;
    Money& money;
    WarehouseBtn& storage;
    // The encounter's controller, and its face for the floors below it.
    MainBtn& counter;
    Encounter& encounter;
    // The home screen's controller, and its face for the floors below it.
    HomeBtn& home;
    Screens& screens;
    SignIn& signIn;
};
