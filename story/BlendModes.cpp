/*
 * Turns the chosen blend mode into numbers on a material, for two blend stages that the shader
 * reads by name. Each update first puts the second stage into a state that changes nothing, then
 * lets the mode set the first stage and, for a few modes, the second as well. The static setters
 * take the material by name and can be used without a component; the short forms fill in the alpha
 * factors and pass on to the long ones.
 */
#include "story/BlendModes.h"

#include "platform/engine/ShaderValues.h"

namespace orvane {

namespace {

using Op = BlendModes::BlendOp;
using F = BlendModes::BlendFactor;

// The stage number is the end of each property name, so stage "1" writes "_BlendOp1", "_BlendSrc1"
// and so on. One operation serves colour and alpha; the factors are separate.
void WriteStage(const std::string& material, const char* stage, Op op, F src, F dst, F alphaSrc, F alphaDst) {
    auto& values = ShaderValues::Current();
    const std::string n = stage;
    values.SetMaterialFloat(material, "_BlendOp" + n, static_cast<float>(op));
    values.SetMaterialFloat(material, "_BlendSrc" + n, static_cast<float>(src));
    values.SetMaterialFloat(material, "_BlendDst" + n, static_cast<float>(dst));
    values.SetMaterialFloat(material, "_BlendSrcAlpha" + n, static_cast<float>(alphaSrc));
    values.SetMaterialFloat(material, "_BlendDstAlpha" + n, static_cast<float>(alphaDst));
}

}  // namespace

void BlendModes::SetBlendModeHint(const std::string& material, BlendModeOption blendMode) {
    ShaderValues::Current().SetMaterialFloat(material, "_BlendMode", static_cast<float>(blendMode));
}

void BlendModes::SetBlendOperation1(const std::string& material, BlendOp blendOp, BlendFactor blendSrc, BlendFactor blendDst) {
    SetBlendOperation1(material, blendOp, blendSrc, blendDst, blendSrc, blendDst);
}

void BlendModes::SetBlendOperation1(const std::string& material, BlendOp colorBlendOp, BlendFactor blendSrc, BlendFactor blendDst,
                                    BlendFactor alphaBlendSrc, BlendFactor alphaBlendDst) {
    WriteStage(material, "1", colorBlendOp, blendSrc, blendDst, alphaBlendSrc, alphaBlendDst);
}

void BlendModes::SetBlendOperation2(const std::string& material, BlendOp blendOp, BlendFactor blendSrc, BlendFactor blendDst) {
    SetBlendOperation2(material, blendOp, blendSrc, blendDst, blendSrc, blendDst);
}

void BlendModes::SetBlendOperation2(const std::string& material, BlendOp colorBlendOp, BlendFactor blendSrc, BlendFactor blendDst,
                                    BlendFactor alphaBlendSrc, BlendFactor alphaBlendDst) {
    WriteStage(material, "2", colorBlendOp, blendSrc, blendDst, alphaBlendSrc, alphaBlendDst);
}

void BlendModes::Update() {
    if (material.empty()) return;
    auto& values = ShaderValues::Current();
    values.SetMaterialShader(material, shader);
    // Zero times the source plus One times the destination leaves the destination as it is. This
    // has to come before the switch: modes that set both stages overwrite it, and after a change
    // from Overlay to Blend it removes Overlay's second stage.
    SetBlendOperation2(material, Op::Add, F::Zero, F::One, F::Zero, F::One);

    switch (blendModeOption) {
        // Source 0.8 with alpha 0.25 over 0.4 gives 0.8 * 0.25 + 0.4 * 0.75 = 0.5.
        case BlendModeOption::Blend: SetBlendOperation1(material, Op::Add, F::SrcAlpha, F::OneMinusSrcAlpha); break;
        // Min and Max compare the two colours directly; standard GPU blending ignores the factors
        // for them.
        case BlendModeOption::Darken: SetBlendOperation1(material, Op::Min, F::One, F::One); break;
        case BlendModeOption::Multiply: SetBlendOperation1(material, Op::Add, F::DstColor, F::OneMinusSrcAlpha); break;
        case BlendModeOption::ColorBurn: SetBlendOperation1(material, Op::Add, F::One, F::OneMinusSrcColor); break;
        case BlendModeOption::LinearBurn: SetBlendOperation1(material, Op::Add, F::One, F::One); break;
        case BlendModeOption::Lighten: SetBlendOperation1(material, Op::Max, F::One, F::One); break;
        // Source 0.5 over 0.4 gives 0.5 + 0.4 * (1 - 0.5) = 0.7.
        case BlendModeOption::Screen: SetBlendOperation1(material, Op::Add, F::One, F::OneMinusSrcColor); break;
        case BlendModeOption::ColorDodge: SetBlendOperation1(material, Op::Add, F::DstColor, F::Zero); break;
        case BlendModeOption::LinearDodge: SetBlendOperation1(material, Op::Add, F::SrcAlpha, F::One); break;
        case BlendModeOption::Overlay:
        case BlendModeOption::SoftLight:
            // Source times destination is added twice, so 0.5 over 0.4 gives 0.4 after this stage;
            // the second stage then multiplies its source by that result.
            SetBlendOperation1(material, Op::Add, F::DstColor, F::DstColor);
            SetBlendOperation2(material, Op::Add, F::DstColor, F::Zero);
            break;
        case BlendModeOption::HardLight:
            SetBlendOperation1(material, Op::Add, F::One, F::One);
            SetBlendOperation2(material, Op::Add, F::DstColor, F::Zero);
            break;
        case BlendModeOption::VividLight:
            SetBlendOperation1(material, Op::Add, F::DstColor, F::Zero);
            SetBlendOperation2(material, Op::Add, F::One, F::OneMinusSrcColor);
            break;
        case BlendModeOption::LinearLight: SetBlendOperation1(material, Op::Add, F::One, F::One); break;
    }

    // Some modes share all their factors, such as ColorBurn and Screen or Overlay and SoftLight;
    // of the values written here, this number alone tells them apart.
    SetBlendModeHint(material, blendModeOption);
    values.SetMaterialKeyword(material, "_ALPHATEST_ON", false);
    values.SetMaterialKeyword(material, "_ALPHABLEND_ON", true);
    values.SetMaterialKeyword(material, "_ALPHAPREMULTIPLY_ON", false);
}

}  // namespace orvane
