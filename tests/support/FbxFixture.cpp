/*
 * Turns a list of FixtureNode descriptions into an FBX document in two stages: buildDocument
 * produces one tree of Element records, and writeAscii or writeBinary serialises that tree. Both
 * formats come from the same tree, so they differ only in object naming and encoding. Each node
 * becomes a Model; a mesh node adds a Geometry and one Material per texture entry, and every link
 * between objects is a "C" record under Connections. writeFixtureFile then puts the resulting
 * bytes on disk.
 */
#include "FbxFixture.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <variant>

namespace {

using Property = std::variant<std::int32_t, std::int64_t, double, std::string,
                              std::vector<std::int32_t>, std::vector<double>>;

// One FBX record: a name, its typed values and its nested records.
struct Element {
    std::string name;
    std::vector<Property> properties;
    std::vector<Element> children;

    // Returns a reference into children, valid only until the next add on the same parent grows
    // that vector; buildDocument keeps each such reference only that long.
    Element& add(const std::string& childName, std::vector<Property> values = {})
    {
        children.push_back({childName, std::move(values), {}});
        return children.back();
    }
};

// ---- the document --------------------------------------------------------------------

std::vector<Element> buildDocument(const std::vector<FixtureNode>& nodes, bool binary)
{
    // Binary files name objects as name, the bytes 0 and 1, then kind; ASCII files name them
    // kind::name, e.g. Model::hull.
    auto objectName = [binary](const std::string& kind, const std::string& name) {
        return binary ? name + std::string("\0\1", 2) + kind : kind + "::" + name;
    };

    std::vector<Element> top;
    Element header {"FBXHeaderExtension", {}, {}};
    header.add("FBXHeaderVersion", {std::int32_t(1003)});
    header.add("FBXVersion", {std::int32_t(7400)});
    top.push_back(header);

    Element objects {"Objects", {}, {}};
    Element connections {"Connections", {}, {}};
    std::map<std::string, std::int64_t> modelIds;
    // Every model, geometry, material and texture takes the next id, starting at 1000, so ids are
    // unique within the document.
    std::int64_t nextId = 1000;
    // Each connection stores its kind, the child's id, then the parent's id, plus an optional
    // property name.
    auto connect = [&connections](const char* kind, std::int64_t from, std::int64_t to,
                                  const char* property = nullptr) {
        std::vector<Property> values {std::string(kind), from, to};
        if (property)
            values.push_back(std::string(property));
        connections.add("C", values);
    };

    for (const FixtureNode& node : nodes) {
        const std::int64_t modelId = nextId++;
        modelIds[node.name] = modelId;
        Element& model = objects.add(
            "Model",
            {modelId, objectName("Model", node.name), std::string(node.isMesh ? "Mesh" : "Null")});
        model.add("Version", {std::int32_t(232)});
        model.add("Properties70")
            .add("P",
                 {std::string("Lcl Translation"), std::string("Lcl Translation"), std::string(""),
                  std::string("A"), node.translation[0], node.translation[1], node.translation[2]});
        // Nodes must come after their parent in the list, because modelIds.at throws
        // std::out_of_range for a parent not yet seen; an empty parent connects to id 0, the root.
        const std::int64_t parentId = node.parent.empty() ? 0 : modelIds.at(node.parent);
        connect("OO", modelId, parentId);
        if (!node.isMesh)
            continue;

        const std::int64_t geometryId = nextId++;
        Element& geometry =
            objects.add("Geometry", {geometryId, objectName("Geometry", ""), std::string("Mesh")});
        geometry.add("Vertices", {node.points});
        // The last corner of each polygon is stored as -index - 1 to mark the polygon's end:
        // polygon {0, 1, 2} becomes 0, 1, -3.
        std::vector<std::int32_t> polygonIndex;
        for (const std::vector<int>& polygon : node.polygons) {
            for (std::size_t c = 0; c < polygon.size(); ++c)
                polygonIndex.push_back(c + 1 == polygon.size() ? -polygon[c] - 1 : polygon[c]);
        }
        geometry.add("PolygonVertexIndex", {polygonIndex});
        // Layer 0 lists which layer elements the geometry carries; it is attached only when at
        // least one was written.
        Element layer {"Layer", {std::int32_t(0)}, {}};
        auto listInLayer = [&layer](const char* type) {
            Element& entry = layer.add("LayerElement");
            entry.add("Type", {std::string(type)});
            entry.add("TypedIndex", {std::int32_t(0)});
        };
        if (!node.normals.empty() || !node.cornerNormals.empty()) {
            // Per-corner normals win over per-vertex normals when both are given.
            const bool byCorner = !node.cornerNormals.empty();
            Element& normals = geometry.add("LayerElementNormal", {std::int32_t(0)});
            normals.add("MappingInformationType",
                        {std::string(byCorner ? "ByPolygonVertex" : "ByVertice")});
            normals.add("ReferenceInformationType", {std::string("Direct")});
            normals.add("Normals", {byCorner ? node.cornerNormals : node.normals});
            listInLayer("LayerElementNormal");
        }
        if (!node.uvs.empty()) {
            Element& uv = geometry.add("LayerElementUV", {std::int32_t(0)});
            uv.add("MappingInformationType", {std::string("ByPolygonVertex")});
            uv.add("ReferenceInformationType", {std::string("IndexToDirect")});
            uv.add("UV", {node.uvs});
            uv.add("UVIndex",
                   {std::vector<std::int32_t>(node.uvIndices.begin(), node.uvIndices.end())});
            listInLayer("LayerElementUV");
        }
        if (!node.textures.empty()) {
            Element& material = geometry.add("LayerElementMaterial", {std::int32_t(0)});
            // With no per-polygon list, a single material index 0 covers the whole mesh.
            const bool allSame = node.polygonMaterials.empty();
            material.add("MappingInformationType",
                         {std::string(allSame ? "AllSame" : "ByPolygon")});
            material.add("ReferenceInformationType", {std::string("IndexToDirect")});
            material.add("Materials",
                         {allSame ? std::vector<std::int32_t> {0}
                                  : std::vector<std::int32_t>(node.polygonMaterials.begin(),
                                                              node.polygonMaterials.end())});
            listInLayer("LayerElementMaterial");
        }
        if (!layer.children.empty())
            geometry.children.push_back(layer);
        connect("OO", geometryId, modelId);

        // Materials are created in the order of textures, one per entry, and each is connected to
        // the model; an empty entry leaves its material without a texture.
        for (const std::string& texture : node.textures) {
            const std::int64_t materialId = nextId++;
            Element& material = objects.add(
                "Material", {materialId, objectName("Material", node.name), std::string("")});
            material.add("ShadingModel", {std::string("lambert")});
            connect("OO", materialId, modelId);
            if (texture.empty())
                continue;
            const std::int64_t textureId = nextId++;
            Element& element = objects.add(
                "Texture", {textureId, objectName("Texture", texture), std::string("")});
            element.add("FileName", {texture});
            element.add("RelativeFilename", {texture});
            // An OP connection links the texture to the material's DiffuseColor property rather
            // than to the material as a whole.
            connect("OP", textureId, materialId, "DiffuseColor");
        }
    }
    top.push_back(objects);
    top.push_back(connections);
    return top;
}

// ---- ASCII ---------------------------------------------------------------------------

void writeAscii(std::ostringstream& out, const Element& element, int depth)
{
    // One line per record: a tab indent per depth, the name, then comma-separated values; strings
    // are quoted, and arrays are written as *count followed by a braced a: list.
    const std::string indent(depth, '\t');
    out << indent << element.name << ": ";
    bool first = true;
    bool wroteArray = false;
    for (const Property& property : element.properties) {
        if (!first)
            out << ", ";
        first = false;
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    out << '"' << value << '"';
                } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>> ||
                                     std::is_same_v<T, std::vector<double>>) {
                    out << '*' << value.size() << " {\n" << indent << "\ta: ";
                    for (std::size_t i = 0; i < value.size(); ++i)
                        out << (i ? "," : "") << value[i];
                    out << '\n' << indent << '}';
                    wroteArray = true;
                } else {
                    out << value;
                }
            },
            property);
    }
    // Children go in a braced block after the values; a record that wrote an array writes no child
    // block.
    if (!element.children.empty() && !wroteArray) {
        out << " {\n";
        for (const Element& child : element.children)
            writeAscii(out, child, depth + 1);
        out << indent << '}';
    }
    out << '\n';
}

// ---- binary --------------------------------------------------------------------------

void putU32(std::string& out, std::uint32_t value)
{
    // Little-endian, whatever the host's byte order.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

template <typename T> void putRaw(std::string& out, const T& value)
{
    // Copies the value's in-memory bytes unchanged.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Encodes each value as a one-letter type code and its bytes: I, L and D for 32-bit, 64-bit and
// double scalars, S for a length-prefixed string, and i or d for arrays, followed by count,
// encoding 0 and byte length.
std::string binaryProperties(const std::vector<Property>& properties)
{
    std::string out;
    for (const Property& property : properties) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    out.push_back('I');
                    putRaw(out, value);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    out.push_back('L');
                    putRaw(out, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    out.push_back('D');
                    putRaw(out, value);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out.push_back('S');
                    putU32(out, static_cast<std::uint32_t>(value.size()));
                    out += value;
                } else {
                    out.push_back(std::is_same_v<T, std::vector<double>> ? 'd' : 'i');
                    putU32(out, static_cast<std::uint32_t>(value.size()));
                    putU32(out, 0); // not compressed
                    putU32(
                        out,
                        static_cast<std::uint32_t>(value.size() * sizeof(typename T::value_type)));
                    for (const auto& item : value)
                        putRaw(out, item);
                }
            },
            property);
    }
    return out;
}

void writeBinary(std::string& out, const Element& element)
{
    // Each record starts with the absolute file offset of its end, which is unknown until the
    // children are written, so a zero is reserved here and overwritten at the end.
    const std::size_t start = out.size();
    putU32(out, 0); // end offset, patched below
    const std::string properties = binaryProperties(element.properties);
    // Then come the value count, the byte length of the encoded values and a one-byte name length.
    putU32(out, static_cast<std::uint32_t>(element.properties.size()));
    putU32(out, static_cast<std::uint32_t>(properties.size()));
    out.push_back(static_cast<char>(element.name.size()));
    out += element.name;
    out += properties;
    if (!element.children.empty()) {
        for (const Element& child : element.children)
            writeBinary(out, child);
        // A 13-byte zero record closes the list of children.
        out.append(13, '\0');
    }
    // Offsets count from the start of the file, which works because out already holds the file
    // header and all earlier records.
    const std::uint32_t end = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[start + i] = static_cast<char>((end >> (8 * i)) & 0xff);
}

} // namespace

std::string fbxAscii(const std::vector<FixtureNode>& nodes)
{
    std::ostringstream out;
    // 17 significant digits let every double read back exactly.
    out.precision(17);
    out << "; FBX 7.4.0 project file\n";
    for (const Element& element : buildDocument(nodes, false))
        writeAscii(out, element, 0);
    return out.str();
}

std::string fbxBinary(const std::vector<FixtureNode>& nodes)
{
    // The binary header: a fixed magic string, the bytes 0, 0x1a and 0, then the version 7400 as
    // four little-endian bytes, 27 bytes in all.
    std::string out("Kaydara FBX Binary  ");
    out.push_back('\0');
    out.push_back('\x1a');
    out.push_back('\0');
    putU32(out, 7400);
    for (const Element& element : buildDocument(nodes, true))
        writeBinary(out, element);
    out.append(13, '\0'); // the end of the top-level list
    return out;
}

bool writeFixtureFile(const std::string& path, const std::string& contents)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Succeeds only when every byte was written and the file then closed without error.
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}
