/*
 * Reads a fake ad's asset and checks its links and picture path up front, so a faulty one fails
 * with a message for the field. Load fetches the entry again under the name Read stored.
 */
#include "ads/KyFakeAdContent.h"

#include "engine/platform/Url.h"
#include "engine/render/SpriteLibrary.h"

namespace ads {

namespace {

// A missing optional link is accepted as empty; one that is present must pass the same check as a
// required link.
bool ReadLink(engine::AssetReader& reader, std::string_view field, std::string& out, bool required) {
    if (!(required ? reader.Required(field, out) : reader.Optional(field, out, std::string()))) return false;
    // The link goes to the platform's opener; refuse it here, once, rather than at every click.
    if (!required && out.empty()) return true;
    if (!engine::Url::IsAllowed(out)) return reader.Fail(field, "expected an http or https link");
    return true;
}

}  // namespace

const KyFakeAdContent* KyFakeAdContent::Load() const {
    return engine::Resources::Current().Load<KyFakeAdContent>(std::string(FOLDER) + "/" + _name);
}

bool KyFakeAdContent::Read(engine::AssetReader& reader, KyFakeAdContent& out) {
    out._name = std::string(reader.AssetName());
    if (!ReadLink(reader, "iosUrl", out.iosUrl, false) ||
        !ReadLink(reader, "androidUrl", out.androidUrl, true) || !reader.Required("sprite", out.sprite))
        return false;
    // Looked up under the root of the resources that own the reader.
    if (engine::SpriteLibrary::FindFile(reader.Owner().Root(), out.sprite).empty())
        return reader.Fail("sprite", "no picture at \"" + out.sprite + "\"");
    return reader.Ok();
}

}  // namespace ads
