#pragma once
// Actions and their links: an action holds a command's caption, checked state, group, enabled
// state, hint and handler once for every control that shows it; each control reaches its action
// through a link that decides which of the control's properties still follow the action.
#include <vector>
#include "host/vcl/Controls.h"

class TBasicActionLink;

// A command: Execute runs OnExecute. Links register themselves and are told of the action's
// deletion.
class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;
    // Runs OnExecute; false when there is none.
    virtual bool Execute();
    TNotifyEvent OnExecute;

    int LinkCount() const { return static_cast<int>(FLinks.size()); }

protected:
    friend class TBasicActionLink;
    void RegisterChanges(TBasicActionLink* Link);
    void UnRegisterChanges(TBasicActionLink* Link);
    std::vector<TBasicActionLink*> FLinks;
};

// An action with the properties controls show. Each setter first offers the new value to every
// link (while the action still holds the old one, so a link can tell whether its client still
// follows), then keeps it.
class TCustomAction : public TBasicAction {
public:
    explicit TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}
    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    String Hint() const { return FHint; }
    void SetHint(const String& Value);

private:
    String FCaption;
    bool FChecked = false;
    int FGroupIndex = 0;
    bool FEnabled = true;
    String FHint;
};

class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

// The connection of one client to one action.
class TBasicActionLink : public TObject {
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);
    // Runs the action; false without one.
    virtual bool Execute(TComponent* Target = nullptr);

private:
    friend class TBasicAction;
    TBasicAction* FAction = nullptr;
};

// A link to a custom action: which properties follow the action, and the values the action
// offers. The base follows every property of a custom action and applies nothing.
class TActionLink : public TBasicActionLink {
public:
    virtual bool IsCaptionLinked() const { return CustomAction() != nullptr; }
    virtual bool IsCheckedLinked() const { return CustomAction() != nullptr; }
    virtual bool IsEnabledLinked() const { return CustomAction() != nullptr; }
    virtual bool IsGroupIndexLinked() const { return CustomAction() != nullptr; }
    virtual bool IsHintLinked() const { return CustomAction() != nullptr; }
    virtual void SetCaption(const String& Value) { (void)Value; }
    virtual void SetChecked(bool Value) { (void)Value; }
    virtual void SetEnabled(bool Value) { (void)Value; }
    virtual void SetGroupIndex(int Value) { (void)Value; }
    virtual void SetHint(const String& Value) { (void)Value; }

protected:
    TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
};

// The link of a control: caption, enabled state and hint follow while the control still shows
// the action's value.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* AClient) : FClient(AClient) {}
    TControl* Client() const { return FClient; }
    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    void SetCaption(const String& Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const String& Value) override;

protected:
    TControl* FClient;
};
