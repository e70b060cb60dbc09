#pragma once
// A non-visual component that tells every registered client when it changes, through a
// change link the client owns.
#include <vector>
#include "panels/WendoClasses.h"

class TWendoBaseController;

class TWendoChangeLink : public TObject {
public:
    ~TWendoChangeLink() override;
    TWendoBaseController* Sender() const { return FSender; }
    void Change();
    TNotifyEvent OnChange;

private:
    friend class TWendoBaseController;
    TWendoBaseController* FSender = nullptr;
};

class TWendoBaseController : public TWendoCustomComponent {
public:
    explicit TWendoBaseController(TComponent* aOwner);
    ~TWendoBaseController() override;
    void RegisterChanges(TWendoChangeLink* aValue);
    void UnRegisterChanges(TWendoChangeLink* aValue);
    // Nothing while updating or loading; else OnChange, then every link in order.
    void Change() override;
    int ClientCount() const { return int(FClients.size()); }

private:
    std::vector<TWendoChangeLink*> FClients;
};
