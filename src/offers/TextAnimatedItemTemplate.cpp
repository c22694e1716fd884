/*
 * Assembles the floating amount text in code. Register files the default data, the Build function
 * and an inactive root description under PATH; Build then turns a given root into a label with its
 * rect.
 */
#include "offers/TextAnimatedItemTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/FontStyle.h"
#include "engine/render/TextAlignment.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/TextAnimatedItem.h"

namespace offers {

const engine::Template<TextAnimatedItemTemplate>& TextAnimatedItemTemplate::Register(
    engine::Resources& resources) {
    engine::TemplateRoot root;
    root.Name = "TextAnimatedItem";
    // Pooled items rest inactive; the animator shows them.
    root.Active = false;
    // The caller gets the reference that Resources returns for the added template, not one to the
    // temporary built here.
    return resources.Add(PATH, engine::Template<TextAnimatedItemTemplate>(
                                   TextAnimatedItemTemplate{}, &TextAnimatedItemTemplate::Build, root));
}

void TextAnimatedItemTemplate::Build(const TextAnimatedItemTemplate& data, engine::GameObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    engine::Text& label = root.AddComponent<engine::Text>();
    label.SetFontSize(data.FontSize);
    label.SetColor(data.Color);
    label.SetStyle(engine::FontStyle::Bold);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    // The amount stays on one line whatever the spread radius makes of the rect.
    label.SetWrap(false);
    TextAnimatedItem& item = root.AddComponent<TextAnimatedItem>();
    // Both handles point at components of this same root, so a holder of the item reaches the
    // label and rect without searching for them.
    item.Text = label;
    item.Tr = rect;
}

}  // namespace offers
