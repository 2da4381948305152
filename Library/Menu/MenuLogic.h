#pragma once
#include "Library/Base/FactoryRegister.h"
#include "Library/Message/MessageListener.h"
#include "Library/Util/String.h"

// The base of the game code attached to menus by class name. One instance of every
// registered logic class lives for the whole run (the menu manager makes them); a menu names
// the logics that get its messages, and those of the front menu are updated every frame.
//
// A logic answers a message with 1 (handled, no other logic sees it), -1 (handled, and the
// sender's remaining commands are dropped as well) or 0 (passed on). The plain message
// interface only knows handled or not, so the answer has a call of its own.
class MenuLogic : public MessageListener {
public:
    ~MenuLogic() override = default;

    virtual int OnMenuMessage(int message, void* data) = 0;
    // Called every frame while a menu that names the logic is in front.
    virtual void Update(float deltaTime) = 0;

    bool OnMessage(int message, void* data) override { return OnMenuMessage(message, data) != 0; }

    // Registers T under its class name in the menu-logic factory (once). The menu manager
    // makes one of every logic registered when it starts.
    template <class T>
    static void RegisterLogicClass() {
        GenericFactory<MenuLogic>* const logics = GenericFactory<MenuLogic>::Instance();
        if (!logics->IsRegistered(T::CLASS_NAME)) {
            logics->Register(T::CLASS_NAME, &FactoryRegister<MenuLogic, T>::CreateInstance,
                             &FactoryRegister<MenuLogic, T>::TypeEquals);
        }
    }

    // Stored for the logics that want it; no behaviour here.
    String creator;
};
