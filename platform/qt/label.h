// A text label of the window that acts as a button. Positions and sizes are
// in twips, 15 to a pixel; colours are written 0x00BBGGRR.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace platform {

// A text label that acts as a button: it fires mouseDown and mouseUp for any
// mouse button, and click for a release inside it after a press inside it.
// Each carries the label's index within its control array. Tab and
// Shift+Tab give it the focus, which it shows; with the focus, Space and
// Enter press it as the left button does.
class Label final : public QObject {
    Q_OBJECT
public:
    Label(QWidget* parent, int index);
    ~Label() override;

    int Index() const { return m_index; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips) { m_left = twips; place(); }
    void setTop(int twips) { m_top = twips; place(); }
    void setWidth(int twips) { m_width = twips; place(); }
    void setHeight(int twips) { m_height = twips; place(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; repaintLater(); }
    std::uint32_t backColor() const { return m_backColour; }
    void setBackColor(std::uint32_t colour) { m_backColour = colour; repaintLater(); }
    void setForeColor(std::uint32_t colour) { m_foreColour = colour; repaintLater(); }
    void setFont(const QFont& font);

    // Repaints at once, not at the next turn of the event loop.
    void Refresh();

    // For assistive technology the label is a button: it reports the role
    // Button, this name, and a press action that fires click as a click does.
    void setAccessibleName(const QString& name);
    // Shown when the pointer rests on the label, and read out as its
    // description.
    void setToolTipText(const QString& text);

    QWidget* widget() const;

signals:
    // button is Qt::MouseButton's value; shift Qt::KeyboardModifiers'; x and y in twips.
    void mouseDown(int index, int button, int shift, float x, float y);
    void mouseUp(int index, int button, int shift, float x, float y);
    void click(int index);

private:
    class Widget;
    friend class Widget;
    void place();
    // Repaints at the next turn of the event loop.
    void repaintLater();

    std::unique_ptr<Widget> m_widget;
    int m_index;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    QString m_caption;
    std::uint32_t m_backColour = 0;
    std::uint32_t m_foreColour = 0;
};

} // namespace platform
