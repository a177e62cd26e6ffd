// Components that check what is typed into a form. Templates wire their On... operations to the input fields' events.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/input_field.h"

// The real-name form: a personal name in Chinese characters, and a resident identity number.
class MatchCNAntiAddictionLogin final : public tf::Component {
public:
    tf::Handle<tf::InputField> InputFieldName;
    tf::Handle<tf::InputField> InputFieldIDCard;
    tf::Handle<tf::Button> button_gray;
    tf::Handle<tf::Button> button_green;
    tf::Handle<tf::Node> name_right;
    tf::Handle<tf::Node> name_wrong;
    tf::Handle<tf::Node> id_right;
    tf::Handle<tf::Node> id_wrong;

    void OnNameChanged();
    void OnIDCardChanged();
    void ShowButton(bool checkedstatus);

    static bool CheckIDCard18(std::string_view Id);
    // The older form, with a year of two digits and no check character.
    static bool CheckIDCard15(std::string_view Id);
    static int DivRem(int a, int b, int& result);

    void Fields(tf::FieldList& fields) override;
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnStart() override;

    bool nameCheck_ = false;
    bool idCardCheck_ = false;
};

// One field with a tick and a cross, both hidden at first.
class MarkedField : public tf::Component {
public:
    tf::Handle<tf::Node> right;
    tf::Handle<tf::Node> wrong;
    tf::Handle<tf::InputField> InputField;

    void Fields(tf::FieldList& fields) override { fields("right", right)("wrong", wrong)("InputField", InputField); }

private:
    void OnStart() override;
};

class MatchEmail final : public MarkedField {
public:
    void OnEndEditInput();
    bool OnMessage(std::string_view method, const std::string& argument) override;
};

// Any text but the empty one will do.
class MatchName final : public MarkedField {
public:
    void OnInputChange();
    bool OnMessage(std::string_view method, const std::string& argument) override;
};

// Keeps a field from taking characters that names may not have.
class InputFilter final : public tf::Component {
public:
    // The one on the same node unless set.
    tf::Handle<tf::InputField> inputField;

    static char32_t OnValidateInput(const std::string& text, int charIndex, char32_t addedChar);
    static bool IsValidChar(char32_t addedChar);

    void Fields(tf::FieldList& fields) override { fields("inputField", inputField); }

private:
    void OnStart() override;
};
