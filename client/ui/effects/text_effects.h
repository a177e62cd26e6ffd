// Components that change how a UI text is drawn.
#pragma once

#include <span>
#include <string>

#include "platform/ui/widgets/text.h"

// Writes the text's own alpha into its colour tags of eight digits, so that those spans fade with the rest.
class RichTextAlphaAdapter final : public tf::Component {
public:
    // The one on the same node unless set.
    tf::Handle<tf::Text> Txt;

    void Fields(tf::FieldList& fields) override { fields("Txt", Txt); }

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnVertDirty();
    std::string GetHexAlpha() const;
};

// Colours a text from its lowest point to its highest, in place of its own colour.
class Gradient_font final : public tf::MeshEffect {
public:
    tf::Color topColor;
    tf::Color bottomColor{0.0f, 0.0f, 0.0f, 1.0f};

    void ModifyMesh(tf::Mesh& vh) override { ApplyGradient(vh.vertices); }
    void ApplyGradient(std::span<tf::Vertex> vertexList) const;

    void Fields(tf::FieldList& fields) override { fields("topColor", topColor)("bottomColor", bottomColor); }
};

// A text with one line under all of it. One that holds tags gets none.
class UnderlineText final : public tf::Text {
public:
    // From the text's lowest point to the line's lower edge, in font sizes.
    float UnderLineDistance = 0.2f;

    void Fields(tf::FieldList& fields) override;

private:
    void PopulateMesh(tf::Mesh& toFill) override;
    void AddUnderline(tf::Mesh& vh, const tf::Rect& textBox, std::span<const tf::Vertex> underscore) const;
};

// Bends a text along a circle whose centre lies `radius` below it.
class CircleText final : public tf::MeshEffect {
public:
    int radius = 100;
    // Spreads the characters along the arc.
    float spaceCoff = 1.0f;

    void ModifyMesh(tf::Mesh& vh) override;

    void Fields(tf::FieldList& fields) override { fields("radius", radius)("spaceCoff", spaceCoff); }
};

// When it is enabled, empties the text on its node and brings it back one character at a time.
class TypewriterEffect final : public tf::Component {
public:
    // In spite of its name, the seconds from one character to the next.
    float charsPerSecond = 0.1f;

    // Reveals what the text holds now; the argument is not used.
    void StartEffect(const std::string& newText);
    void OnStartWriter();
    void OnFinish();

    void Fields(tf::FieldList& fields) override { fields("charsPerSecond", charsPerSecond); }
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { OnStartWriter(); }

    void TakeWords();
    void Stop();

    tf::Handle<tf::Text> myText_;
    std::u32string words_;
    size_t currentPos_ = 0;
    float timer_ = 0.0f;
    bool isActive_ = false;
};
