#pragma once

#include <string>

namespace eng::ui {

class EditBox;

// Told about a text field's editing; the scene frames implement it. The engine has no text
// field of its own yet, so the box is only named here and passed through untouched.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    // The return key: the only callback every delegate must answer.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace eng::ui
