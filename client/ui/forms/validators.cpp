#include "client/ui/forms/validators.h"

#include <algorithm>
#include <chrono>

#include "client/ui/messages.h"
#include "platform/base/text.h"

namespace {

constexpr std::string_view kProvinces =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
constexpr size_t kLongId = 18;
constexpr size_t kShortId = 15;

// Beside the control characters.
constexpr std::u32string_view InvalidFilePathNameChars = U"\"<>|:*?\\/";
constexpr std::u32string_view InvalidCustomCharsV2 =
    U"\uFF40\uFF3B\uFF3D\u3001\uFF1D\u2018\uFF1B\u3002\uFF5C\uFF1F\u300B\u300A\uFF1A\u201C\uFF5B\uFF5D\uFF09\uFF08"
    U"\uFF0A"
    U"\u2026\uFF03\uFF01\uFF5E\u2019\u201D\u3015\u3008\u3009\u300C\u300D\u300E\u300F\u3016\u3017\u3010\u3011\uFF1C"
    U"\uFF1E"
    U"`~!@#^&*\\()={}[]|;:'<>?\n\t\r -/+,\u3000$%";

void ShowVerdict(tf::Node& right, tf::Node& wrong, bool valid) {
    right.SetActive(valid);
    wrong.SetActive(!valid);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPersonalName(std::string_view text) {
    const std::u32string name = tf::ToCodePoints(text);
    const auto isIdeograph = [](char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; };
    return name.size() >= 2 && name.size() <= 6 && std::ranges::all_of(name, isIdeograph);
}

// What both forms of the number ask of their digits: a province, and from the seventh digit on a date of birth.
bool HasPlaceAndDate(std::string_view digits, size_t yearDigits) {
    if (!std::ranges::all_of(digits, IsDigit) || kProvinces.find(digits.substr(0, 2)) == std::string_view::npos) {
        return false;
    }
    const auto number = [&](size_t offset, size_t length) { return *tf::ParseInt(digits.substr(6 + offset, length)); };
    const int year = number(0, yearDigits) + (yearDigits == 2 ? 2000 : 0);
    return year > 0 && (std::chrono::year(year) / number(yearDigits, 2) / number(yearDigits + 2, 2)).ok();
}

// ISO 7064 MOD 11-2.
char CheckCharacter(std::string_view digits) {
    int remainder = 0;
    for (const char digit : digits) MatchCNAntiAddictionLogin::DivRem((remainder + digit - '0') * 2, 11, remainder);
    return "10x98765432"[remainder];
}

bool IsAddressPart(std::string_view part) {
    const auto allowed = [](char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    };
    return !part.empty() && std::ranges::all_of(part, allowed);
}

// ^[a-zA-Z0-9_-]+@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$, without a matcher whose stack grows with the text.
bool IsEmailAddress(std::string_view text) {
    const std::vector<std::string> halves = tf::Split(text, '@');
    if (halves.size() != 2 || !IsAddressPart(halves[0])) return false;
    const std::vector<std::string> host = tf::Split(halves[1], '.');
    return host.size() >= 2 && std::ranges::all_of(host, IsAddressPart);
}

}  // namespace

void MatchCNAntiAddictionLogin::Fields(tf::FieldList& fields) {
    fields("InputFieldName", InputFieldName)("InputFieldIDCard", InputFieldIDCard);
    fields("button_gray", button_gray)("button_green", button_green);
    fields("name_right", name_right)("name_wrong", name_wrong)("id_right", id_right)("id_wrong", id_wrong);
}

bool MatchCNAntiAddictionLogin::OnMessage(std::string_view method, const std::string&) {
    return CallByName(*this, method,
                      {{"OnNameChanged", &MatchCNAntiAddictionLogin::OnNameChanged},
                       {"OnIDCardChanged", &MatchCNAntiAddictionLogin::OnIDCardChanged}});
}

void MatchCNAntiAddictionLogin::OnStart() {
    ShowButton(false);
    for (const auto& marker : {name_right, name_wrong, id_right, id_wrong}) marker->SetActive(false);
    nameCheck_ = false;
    idCardCheck_ = false;
}

void MatchCNAntiAddictionLogin::OnNameChanged() {
    nameCheck_ = IsPersonalName(InputFieldName->GetText());
    ShowVerdict(*name_right, *name_wrong, nameCheck_);
    ShowButton(nameCheck_ && idCardCheck_);
}

void MatchCNAntiAddictionLogin::OnIDCardChanged() {
    const std::string& id = InputFieldIDCard->GetText();
    const size_t length = tf::ToCodePoints(id).size();
    idCardCheck_ = CheckIDCard18(id) || CheckIDCard15(id);
    if (length == kLongId || length == kShortId) {
        tf::LogInfo("check" + std::to_string(length) + (idCardCheck_ ? ":True" : ":False"));
    }
    ShowVerdict(*id_right, *id_wrong, idCardCheck_);
    ShowButton(nameCheck_ && idCardCheck_);
}

void MatchCNAntiAddictionLogin::ShowButton(bool checkedstatus) {
    ShowVerdict(button_green->node(), button_gray->node(), checkedstatus);
}

bool MatchCNAntiAddictionLogin::CheckIDCard18(std::string_view Id) {
    const std::string_view digits = Id.substr(0, kLongId - 1);
    return Id.size() == kLongId && HasPlaceAndDate(digits, 4) && tf::ToLower(Id).back() == CheckCharacter(digits);
}

bool MatchCNAntiAddictionLogin::CheckIDCard15(std::string_view Id) {
    return Id.size() == kShortId && HasPlaceAndDate(Id, 2);
}

int MatchCNAntiAddictionLogin::DivRem(int a, int b, int& result) {
    result = a % b;
    return a / b;
}

void MarkedField::OnStart() {
    right->SetActive(false);
    wrong->SetActive(false);
}

void MatchEmail::OnEndEditInput() {
    ShowVerdict(*right, *wrong, IsEmailAddress(InputField->GetText()));
}

bool MatchEmail::OnMessage(std::string_view method, const std::string&) {
    return CallByName(*this, method, {{"OnEndEditInput", &MatchEmail::OnEndEditInput}});
}

void MatchName::OnInputChange() {
    ShowVerdict(*right, *wrong, !InputField->GetText().empty());
}

bool MatchName::OnMessage(std::string_view method, const std::string&) {
    return CallByName(*this, method, {{"OnInputChange", &MatchName::OnInputChange}});
}

void InputFilter::OnStart() {
    if (!inputField) inputField = node().Get<tf::InputField>();
    inputField->validator = OnValidateInput;
}

char32_t InputFilter::OnValidateInput(const std::string&, int, char32_t addedChar) {
    return IsValidChar(addedChar) ? addedChar : U'\0';
}

bool InputFilter::IsValidChar(char32_t addedChar) {
    const auto isIn = [addedChar](std::u32string_view table) { return table.find(addedChar) != table.npos; };
    return addedChar >= U' ' && !isIn(InvalidFilePathNameChars) && !isIn(InvalidCustomCharsV2);
}
