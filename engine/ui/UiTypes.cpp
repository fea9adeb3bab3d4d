/*
 * Describes the UI components to a TypeRegistry, so that code which knows a component only by name
 * can reach its values, references, events and calls. RegisterUiTypes passes one registry through
 * three helpers: layout, then graphics, then controls. Each RegisterType call starts a description
 * under a string name, and the chained calls add named members to it, pairing each string with C++
 * member pointers or small lambdas. Shared members are described once on a base type, which
 * derived types name through Base. No component is created or changed here; the accessors are only
 * handed over.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventForwarder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Each base comes before the types that name it: LayoutGroup, then the shared line group, then the
// horizontal and vertical ones. Keep that order when adding a type. The strings are separate from
// the C++ identifiers, so renaming a method leaves the registered name alone, while editing a
// string changes the name the registry is given.
void RegisterLayout(TypeRegistry& types) {
    RegisterType<RectTransform>(types, "RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("localRotation", &RectTransform::localRotation, &RectTransform::SetLocalRotation);
    // scaleFactor has a getter only, so it can be read by name but not assigned, unlike the three
    // values registered before it.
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
    // padding and childAlignment are described once here; the line groups and the grid reach them
    // through Base instead of repeating them.
    RegisterType<LayoutGroup>(types, "LayoutGroup")
        .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);
    using Line = HorizontalOrVerticalLayoutGroup;
    // Line is only a local shorthand; the registered name is the full string. isVertical is
    // read-only, so data can't turn a row into a column through it.
    RegisterType<Line>(types, "HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Property("spacing", &Line::spacing, &Line::SetSpacing)
        .Property("childControlWidth", &Line::childControlWidth, &Line::SetChildControlWidth)
        .Property("childControlHeight", &Line::childControlHeight, &Line::SetChildControlHeight)
        .Property("childForceExpandWidth", &Line::childForceExpandWidth, &Line::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &Line::childForceExpandHeight, &Line::SetChildForceExpandHeight)
        .ReadOnly("isVertical", &Line::isVertical);
    // Adds nothing of its own: spacing and the child sizing flags come from Line, and padding and
    // alignment from LayoutGroup one step further up. A member added to Line's description
    // therefore serves both this type and the vertical one.
    RegisterType<HorizontalLayoutGroup>(types, "HorizontalLayoutGroup").Base<Line>();
    RegisterType<VerticalLayoutGroup>(types, "VerticalLayoutGroup").Base<Line>();
    // Derives from LayoutGroup directly, not from Line, so it has to register a spacing of its
    // own; the Line entry of the same name doesn't apply to it.
    RegisterType<GridLayoutGroup>(types, "GridLayoutGroup")
        .Base<LayoutGroup>()
        .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
    // The Field entries point at public data members, so no setter is named for them, while
    // content and viewport go through setters. The cast picks the (int, float) form of
    // SetNormalizedPosition, because the address of an overloaded method is ambiguous without a
    // target type. Its arguments are the axis, 0 for x and 1 for y, then the position: (1, 1.0)
    // scrolls to the top and (1, 0.0) to the bottom.
    RegisterType<ScrollRect>(types, "ScrollRect")
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Reference<RectTransform>("content", &ScrollRect::content, &ScrollRect::SetContent)
        .Reference<RectTransform>("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport)
        .Operation("SetNormalizedPosition",
                   static_cast<void (ScrollRect::*)(int, float)>(&ScrollRect::SetNormalizedPosition))
        .Operation("StopMovement", &ScrollRect::StopMovement);
    // Registered by name alone, with no members to set or call.
    RegisterType<RectMask>(types, "RectMask");
    RegisterType<ContentSizeFitter>(types, "ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

void RegisterGraphics(TypeRegistry& types) {
    // tint is read-only and separate from color, which is the one to assign. Image and Text take
    // these entries through Base.
    RegisterType<Graphic>(types, "Graphic")
        .Colour("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .ReadOnly("tint", &Graphic::tint);
    // fillAmount appears twice on purpose: as a property for its stored value, and as the
    // operation SetFillAmount for a call. Both end in the same setter.
    RegisterType<Image>(types, "Image")
        .Base<Graphic>()
        .Asset("sprite", &Image::sprite, &Image::SetSprite, AssetFile{"sprites", ".png"})
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius)
        .Operation("SetFillAmount", &Image::SetFillAmount);
    // SetBestFit takes the switch and both size limits together, so each of the three lambdas
    // replaces one argument and passes back the current values of the other two. With best fit off
    // and limits 10 and 40, assigning 14 to bestFitMinSize calls SetBestFit(false, 14, 40).
    // Passing constants instead would make each assignment wipe out the others.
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

// Selectable comes first because Button, Toggle and Slider all name it as their base. The builders
// kept in variables let a later statement add references to the same description.
void RegisterControls(TypeRegistry& types) {
    auto selectable = RegisterType<Selectable>(types, "Selectable");
    selectable.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("colors", &Selectable::colors, &Selectable::SetColors)
        .Operation("SetInteractable", &Selectable::SetInteractable);
    selectable.Reference<Graphic>("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic);

    // Only the click event is its own; interactable, colors and targetGraphic are described on
    // Selectable.
    RegisterType<Button>(types, "Button").Base<Selectable>().Binding("onClick", &Button::onClick);

    auto toggle = RegisterType<Toggle>(types, "Toggle");
    // Data sets the state the control starts in: no change is announced.
    toggle.Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Binding("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    // ToggleGroup is named here before its own registration below, so a reference target isn't
    // necessarily registered ahead of the type that points to it.
    toggle.Reference<ToggleGroup>("group", &Toggle::group, &Toggle::SetGroup);
    toggle.Reference<Graphic>("graphic", &Toggle::graphic, &Toggle::SetGraphic);
    RegisterType<ToggleGroup>(types, "ToggleGroup")
        .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

    // As with Toggle, the value property uses the setter that doesn't notify, while the SetValue
    // operation uses the ordinary one. Swapping them would make loading a starting value go
    // through the notifying path.
    auto slider = RegisterType<Slider>(types, "Slider");
    slider.Base<Selectable>()
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Binding("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
    slider.Reference<RectTransform>("fillRect", &Slider::fillRect, &Slider::SetFillRect);
    slider.Reference<RectTransform>("handleRect", &Slider::handleRect, &Slider::SetHandleRect);

    // Its events carry pointer data, which no call argument can hold: the game subscribes in code.
    RegisterType<PointerEventForwarder>(types, "PointerEventForwarder");
}

}  // namespace

// The single entry point outside the anonymous namespace. Controls come last, since they refer to
// RectTransform and Graphic, which the two earlier helpers register.
void RegisterUiTypes(TypeRegistry& types) {
    RegisterLayout(types);
    RegisterGraphics(types);
    RegisterControls(types);
}

}  // namespace engine
