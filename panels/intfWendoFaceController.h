#pragma once
// What a face controller asks of a control: its state flags and its own look. A control that
// lacks one of these interfaces answers false to each of its questions.
#include "host/vcl/Graphics.h"

class TWendoFaceController;

class IWendoFaceController {
public:
    virtual ~IWendoFaceController() = default;
    virtual bool FCFocused() = 0;
    virtual bool FCMouseAbove() = 0;
    virtual bool FCTransparent() = 0;
    virtual bool FCCtlXP() = 0;
    virtual bool FCCtl3D() = 0;
    virtual bool FCEnabled() = 0;
    virtual TColor FCColor() = 0;
    // The control's own setter of its face controller.
    virtual void FCSetController(TWendoFaceController* AController) = 0;
};

class IWendoFaceControllerDown {
public:
    virtual ~IWendoFaceControllerDown() = default;
    virtual bool FCDown() = 0;
};

class IWendoFaceControllerData {
public:
    virtual ~IWendoFaceControllerData() = default;
    virtual bool FCModified() = 0;
    virtual bool FCReadOnly() = 0;
    virtual bool FCWrongData() = 0;
};
