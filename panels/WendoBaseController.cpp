#include "panels/WendoBaseController.h"

#include <algorithm>

TWendoChangeLink::~TWendoChangeLink() {
    if (FSender) FSender->UnRegisterChanges(this);
}

void TWendoChangeLink::Change() {
    if (OnChange) OnChange(FSender);
}

TWendoBaseController::TWendoBaseController(TComponent* aOwner) : TWendoCustomComponent(aOwner) {
    FComponentStyle.Exclude(csInheritable);
}

TWendoBaseController::~TWendoBaseController() {
    while (!FClients.empty()) UnRegisterChanges(FClients.back());
}

void TWendoBaseController::RegisterChanges(TWendoChangeLink* aValue) {
    if (!aValue) return;
    aValue->FSender = this;
    FClients.push_back(aValue);
}

void TWendoBaseController::UnRegisterChanges(TWendoChangeLink* aValue) {
    const auto It = std::find(FClients.begin(), FClients.end(), aValue);
    if (It == FClients.end()) return;
    aValue->FSender = nullptr;
    FClients.erase(It);
}

void TWendoBaseController::Change() {
    if (IsUpdating() || IsLoading()) return;
    TWendoCustomComponent::Change();
    const std::vector<TWendoChangeLink*> Links = FClients;
    for (TWendoChangeLink* L : Links)
        if (std::find(FClients.begin(), FClients.end(), L) != FClients.end()) L->Change();
}
