#pragma once

// The record form: a child window showing one record of one table at a time in bound boxes,
// with a record navigator "Data1" (first, previous, next, last around a caption) and the
// buttons Ajouter, Supprimer, Enregistrer and Rafraîchir. The classes, teachers, pupils,
// exams and subjects forms derive from it and state only their differences.
//
// The navigator acts as the classic data control: before every data action it calls
// Data1_Validate(action, save); it writes a changed current record before another record
// becomes current and when the window closes; an engine refusal goes to
// Data1_Error(error, response) and the move does not happen (the record stays as typed);
// after every move Data1_Reposition runs.

#include "platform/forms/form.h"

#include <QString>
#include <QVector>

class QToolButton;

namespace ovane::forms {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
} // namespace ovane::forms
namespace ovane::grid {
class DataControl;
}
namespace ovane::db {
class DbError;
}

namespace ovane {

struct PlacementSetting;

// The data actions as Data1_Validate receives them.
enum ActionDonnees : int {
    ActionPremier = 1,
    ActionPrecedent = 2,
    ActionSuivant = 3,
    ActionDernier = 4,
    ActionAjout = 5,
    ActionMiseAJour = 6,
    ActionSuppression = 7,
    ActionRecherche = 8,
    ActionSignet = 9,
    ActionFermeture = 10,
};

// The record navigator: four move buttons around a caption, over one DataControl.
class Navigateur : public QWidget {
    Q_OBJECT
public:
    Navigateur(QWidget* parent, const QString& name);
    ~Navigateur() override;

    grid::DataControl* donnees() const { return data_; }
    QString Caption() const;
    void setCaption(const QString& caption);

    QToolButton* btnPremier = nullptr;
    QToolButton* btnPrecedent = nullptr;
    QToolButton* btnSuivant = nullptr;
    QToolButton* btnDernier = nullptr;

signals:
    // A move button was pressed (ActionPremier to ActionDernier).
    void deplacementDemande(int action);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    grid::DataControl* data_;
    QWidget* legende_;
};

class FormulaireFiche : public forms::Form {
    Q_OBJECT
public:
    // `recordSource` is the table shown; `nbChamps` the size of the box and label arrays.
    FormulaireFiche(const QString& name, const QString& caption, const QString& recordSource,
                    int nbChamps);
    ~FormulaireFiche() override;

    // The data control and the navigator that shows it.
    grid::DataControl* donnees() const;
    Navigateur* Data1 = nullptr;
    // Control arrays; an index the form does not use holds null.
    QVector<forms::TextBox*> txtFields;
    QVector<forms::Label*> lblLabels;
    forms::CommandButton* cmdAdd = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdUpdate = nullptr;
    forms::CommandButton* cmdRefresh = nullptr;

    // The data control's operations. Each calls Data1_Validate, writes a changed current
    // record first (Data1_Error and false when refused) and runs Data1_Reposition.
    bool MoveFirst();
    bool MovePrevious();
    bool MoveNext();
    bool MoveLast();
    // Starts a new record: the bound boxes empty.
    bool AddNew();
    // Writes the current record when it changed, then runs Data1_Reposition. Throws DbError
    // when the table refuses it (the record stays as typed); cmdUpdate_Click hands that to
    // Data1_Error.
    void UpdateRecord();
    // Opens the record set again (Data1_Error when the engine refuses).
    bool Refresh();
    int RecordCount() const;
    // 0-based position of the current record; -1 on a new record or with no record.
    int AbsolutePosition() const;
    // True while the current row is a new record started by AddNew.
    bool surNouvelEnregistrement() const { return ajout_; }

    // Handlers of the data control.
    virtual void Data1_Error(const QString& dataErr, int& response);
    virtual void Data1_Reposition();
    virtual void Data1_Validate(int action, int& save);

    void Form_Load() override;
    // At its first activation the form puts the focus in its first box.
    void Form_Activate() override;
    // Writes a changed record (asking whether to close anyway when it is refused), then
    // runs the form's purge.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    // Saves the placement (forms that keep one) and sets the default pointer.
    void Form_Unload(bool& cancel) override;

    // Handlers of the buttons, wired in the constructor.
    virtual void cmdAdd_Click();
    virtual void cmdDelete_Click();
    virtual void cmdUpdate_Click();
    virtual void cmdRefresh_Click();

protected:
    // Creates txtFields(index) bound to `field` and its label lblLabels(index).
    forms::TextBox* ajouterChamp(int index, const QString& field, const QString& label, bool shown,
                                 int maxLength = 0);
    // Binds a check box to a truth-value field (ticked = -1).
    void lierCase(forms::CheckBox* box, const QString& field);
    // The placement the form keeps (none unless set); `placement` outlives the form.
    void definirPlacement(const PlacementSetting& placement);
    void restaurerPlacement();
    // The caption prefix of Data1_Reposition ("Enregistrement: " unless changed).
    void definirPrefixeLegende(const QString& prefix) { prefixeLegende_ = prefix; }
    // Sets the database and opens the record set.
    void ouvrirDonnees();
    // Locks a bound box by the form's own choice (a box is also locked with no record).
    void verrouillerChamp(int index, bool locked);
    // Runs an action query on the database at CheminBase; a refusal is shown.
    static bool executerRequete(const QString& jetSql);
    // The purge run at closing; none by default.
    virtual void purgerALaFermeture() {}
    // Lowers the font of every label whose text runs wider than the label.
    void ajusterLibelles();
    // Places a control in twips and sets its font to `base` x width / designWidth.
    static void placer(QWidget* w, float left, float top, float width, float height, float base = 0,
                       float designWidth = 0);

private:
    bool deplacer(int action);
    bool ecrireCourant(int action);
    // A refusal of the data control: the default pointer, Data1_Error, then the error itself
    // when the handler leaves the message to the control (a response other than 0) and
    // `defaultMessage` allows it.
    void reportDataError(const db::DbError& error, bool defaultMessage = true);
    void apresDeplacement();
    void appliquerVerrous();
    void afficherCases();

    const PlacementSetting* placement_ = nullptr;
    QString prefixeLegende_;
    bool ajout_ = false;
    QVector<bool> verrous_;
    struct LienCase {
        forms::CheckBox* box;
        QString field;
    };
    QVector<LienCase> cases_;
    bool afficheCases_ = false;
    bool dejaActivee_ = false;
};

} // namespace ovane
