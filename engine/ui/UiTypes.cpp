#include "engine/ui/UiTypes.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventForwarder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// A reference a control keeps behind its setter (Toggle::SetGraphic, Slider::SetFillRect ...). Scene
// data resolves references once the whole template is built, into the field it read them into; a
// property reads into a copy, so this value carries the control to the resolution and the setter runs
// there instead.
template <class Owner, class Target, void (Owner::*Set)(Target*)>
struct SetterReference {
    Owner* owner = nullptr;
    Target* target = nullptr;
};

}  // namespace

template <class Owner, class Target, void (Owner::*Set)(Target*)>
struct ValueCodec<SetterReference<Owner, Target, Set>> {
    using Reference = SetterReference<Owner, Target, Set>;

    static void Read(const JsonView& value, Reference& out, const ReadOptions& options) {
        if (value.IsNull()) {
            (out.owner->*Set)(nullptr);
            return;
        }
        const std::optional<std::string_view> path = value.AsString();
        if (!path) detail::ThrowMismatch("a path or null", value);
        if (!options.context) throw RecordError("", "references are only resolved in scene-data templates");
        Owner* owner = out.owner;
        options.context->Defer(std::string(*path), [owner](GameObject& found) -> std::string {
            Target* target = found.GetComponent<Target>();
            if (!target) {
                const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(Target)));
                return "'" + found.path() + "' has no " +
                       (info ? info->name() : std::string("such component"));
            }
            (owner->*Set)(target);
            return {};
        });
    }
    static void Write(JsonWriter& writer, const Reference& value, const WriteOptions& options) {
        ValueCodec<Weak<Target>>::Write(writer, Weak<Target>(value.target), options);
    }
    static void Schema(JsonWriter& writer) { ValueCodec<Weak<Target>>::Schema(writer); }
};

namespace {

// Declares the reference that Get reads and Set changes as the property name.
template <class Owner, class Target, Target* (Owner::*Get)() const, void (Owner::*Set)(Target*)>
void AddReference(ComponentType<Owner>& type, std::string name) {
    using Reference = SetterReference<Owner, Target, Set>;
    // The getter hands the control itself to the deferred setter; reading it changes nothing.
    type.Property(
        std::move(name),
        [](const Owner& self) {
            return Reference{const_cast<Owner*>(&self), (self.*Get)()};
        },
        [](Owner&, const Reference&) {});  // set when the reference resolves
}

void RegisterLayout(TypeRegistry& types) {
    RegisterType<RectTransform>(types, "RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("localRotation", &RectTransform::localRotation, &RectTransform::SetLocalRotation);
    RegisterType<Canvas>(types, "Canvas")
        .Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
        .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight)
        .Property("sortOrder", &Canvas::sortOrder, &Canvas::SetSortOrder)
        .ReadOnly("scaleFactor", &Canvas::scaleFactor);
    RegisterType<CanvasGroup>(types, "CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    RegisterType<LayoutElement>(types, "LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight);
    RegisterType<LayoutGroup>(types, "LayoutGroup")
        .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Property("spacing", &LayoutGroup::spacing, &LayoutGroup::SetSpacing)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment)
        .Property("childControlWidth", &LayoutGroup::childControlWidth, &LayoutGroup::SetChildControlWidth)
        .Property("childControlHeight", &LayoutGroup::childControlHeight, &LayoutGroup::SetChildControlHeight)
        .Property("childForceExpandWidth", &LayoutGroup::childForceExpandWidth,
                  &LayoutGroup::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &LayoutGroup::childForceExpandHeight,
                  &LayoutGroup::SetChildForceExpandHeight)
        .ReadOnly("isVertical", &LayoutGroup::isVertical);
    RegisterType<HorizontalLayoutGroup>(types, "HorizontalLayoutGroup").Base<LayoutGroup>();
    RegisterType<VerticalLayoutGroup>(types, "VerticalLayoutGroup").Base<LayoutGroup>();
    RegisterType<ContentSizeFitter>(types, "ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

void RegisterGraphics(TypeRegistry& types) {
    RegisterType<Graphic>(types, "Graphic")
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .ReadOnly("tint", &Graphic::tint);
    RegisterType<Image>(types, "Image")
        .Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius)
        .Operation("SetFillAmount", &Image::SetFillAmount);
    RegisterType<Text>(types, "Text")
        .Base<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("wrapping", &Text::wrapping, &Text::SetWrapping)
        .Property("bestFit", &Text::bestFit,
                  [](Text& t, bool on) { t.SetBestFit(on, t.bestFitMinSize(), t.bestFitMaxSize()); })
        .Property("bestFitMinSize", &Text::bestFitMinSize,
                  [](Text& t, int size) { t.SetBestFit(t.bestFit(), size, t.bestFitMaxSize()); })
        .Property("bestFitMaxSize", &Text::bestFitMaxSize,
                  [](Text& t, int size) { t.SetBestFit(t.bestFit(), t.bestFitMinSize(), size); })
        .Property("richText", &Text::richText, &Text::SetRichText)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Operation("SetText", &Text::SetText);
}

void RegisterControls(TypeRegistry& types) {
    auto selectable = RegisterType<Selectable>(types, "Selectable");
    selectable.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("colors", &Selectable::colors, &Selectable::SetColors)
        .Operation("SetInteractable", &Selectable::SetInteractable);
    AddReference<Selectable, Graphic, &Selectable::targetGraphic, &Selectable::SetTargetGraphic>(
        selectable, "targetGraphic");

    RegisterType<Button>(types, "Button").Base<Selectable>().Binding("onClick", &Button::onClick);

    auto toggle = RegisterType<Toggle>(types, "Toggle");
    // Data sets the state the control starts in: no change is announced.
    toggle.Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Binding("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    AddReference<Toggle, ToggleGroup, &Toggle::group, &Toggle::SetGroup>(toggle, "group");
    AddReference<Toggle, Graphic, &Toggle::graphic, &Toggle::SetGraphic>(toggle, "graphic");
    RegisterType<ToggleGroup>(types, "ToggleGroup")
        .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

    auto slider = RegisterType<Slider>(types, "Slider");
    slider.Base<Selectable>()
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Binding("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
    AddReference<Slider, RectTransform, &Slider::fillRect, &Slider::SetFillRect>(slider, "fillRect");
    AddReference<Slider, RectTransform, &Slider::handleRect, &Slider::SetHandleRect>(slider, "handleRect");

    // Its events carry pointer data, which no call argument can hold: the game subscribes in code.
    RegisterType<PointerEventForwarder>(types, "PointerEventForwarder");
}

}  // namespace

void RegisterUiTypes(TypeRegistry& types) {
    RegisterLayout(types);
    RegisterGraphics(types);
    RegisterControls(types);
}

}  // namespace engine
